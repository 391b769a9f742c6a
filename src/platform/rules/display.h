#pragma once
// How the 640 x 480 back buffer reaches the screen: window size, fullscreen, scaling and
// the music volume. Plain numbers only, so the start-up and the tests can use it without
// SDL.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace platform {

constexpr int backBufferWidth = 640;
constexpr int backBufferHeight = 480;
constexpr int minimumWindowWidth = 320;
constexpr int minimumWindowHeight = 240;

enum class ScaleMode {
    integer,  // the largest whole multiple that fits, nearest-neighbour
    smooth,   // the largest rectangle of the picture's shape, evenly filtered
};
// The names the command line and the settings file give the modes.
const char* scaleModeName(ScaleMode mode);
std::optional<ScaleMode> scaleModeNamed(std::string_view name);

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

struct DisplayOptions {
    bool fullscreen = false;
    Size windowSize;  // 0 x 0: chosen from the display on first start
    ScaleMode scale = ScaleMode::integer;
    int musicVolume = 100;  // 0..100, applies to the music and the movie's sound
    bool operator==(const DisplayOptions&) const = default;
};

// What the player changed with the window itself (F11, Alt+Enter, a resize), so that the
// start-up can remember it.
struct DisplayChange {
    bool fullscreen = false;
    Size windowSize;  // the size the window has when it is not fullscreen
};
using DisplayChanged = std::function<void(const DisplayChange&)>;

// The first window: the largest whole multiple of the back buffer that fits the usable
// area once the window frame is allowed for, at least 1x.
Size firstWindowSize(Size usableArea);

// Where the back buffer goes in an output of the given size (pixels), centred, its shape
// kept. integer: the largest whole multiple that fits; smooth, and integer in an output
// smaller than 1x: the largest rectangle of the back buffer's shape.
Rect pictureRect(Size output, ScaleMode mode);

// The whole multiple of the back buffer a smooth picture is first enlarged to: the
// nearest one at or above the picture's size, so the final reduction is even.
int smoothPrescale(Size picture);

// The keys that switch fullscreen, F11 and Alt with either Enter, kept from the game's
// key array (DirectInput scan codes): F11 always, an Enter pressed with Alt until it is
// released.
class WindowKeys {
public:
    // Learns of one key event; true for a press that switches fullscreen.
    bool take(bool pressed, int scanCode, bool altDown, bool repeat);
    void hide(std::uint8_t keys[256]) const;

private:
    bool enterHeld = false, keypadEnterHeld = false;
};

}  // namespace platform
