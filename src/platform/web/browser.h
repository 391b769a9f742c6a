#pragma once
// The bridge to the browser: each call the C++ half of the back-end makes of backend.js
// (the canvas, sounds, the movie, the keys and pads) and of the page (its test hooks, the
// trace mode), as plain C++ functions.

#include <cstdint>
#include <string>
#include <vector>

namespace platform::web::browser {

int start();  // 0 once the canvas is there
// Puts the picture into the canvas: `rgba` holds width * height pixels, the bytes of each
// red, green, blue and alpha.
void showPicture(const std::uint32_t* rgba, int width, int height);
// A line of text the build has no picture of: the page counts it (a fault for the tests).
void textLineMissing(const std::string& utf8Text);

// The key codes (KeyboardEvent.code, "Touch:ACTION" for the touch controls) held now and
// those pressed since the last call, which this call forgets.
struct Codes {
    std::vector<std::string> held, pressed;
};
Codes takeCodes();
// Each pad on the standard mapping: its buttons' bit mask and its left stick.
struct PadState {
    int buttons = 0, stickX = 0, stickY = 0;
};
std::vector<PadState> pads();

// What the player did on the options screen since the last call, in order, while the
// menu is open (setMenuOpen): keys pressed (not repeats), touch controls, the pointer over
// the picture (in picture pixels), and the page's pause buttons.
struct MenuEvent {
    enum class Kind { key, touch, pointerMove, pointerClick, pause };
    Kind kind = Kind::key;
    std::string code;  // key: KeyboardEvent.code; touch: the action's name
    int x = 0, y = 0;
};
std::vector<MenuEvent> takeMenuEvents();
void setMenuOpen(bool open);
// Whether the page asked for a pause since the last call: its pause buttons, or the page
// was hidden.
bool takePauseRequest();

// The sounds wait while the game is paused, as the desktop's do.
void pauseSounds(bool paused);
void setMusicVolume(int volume);  // 0 to 100
// The page's fullscreen: asked for, and as it is. `changes` counts every change and every
// refusal, so the caller sees when what it asked for did not happen.
void setFullscreen(bool fullscreen);
struct FullscreenState {
    bool on = false;
    int changes = 0;
};
FullscreenState fullscreenState();
void setScaleMode(const char* name);  // "integer" or "smooth"

int loadSound(const std::string& path, const std::string& name);  // -1 when it cannot
void playSound(int sound);
void stopSound(int sound);
bool startMovie(const std::string& stem);
bool movieFrame();  // draws the movie's frame; false once it has ended

double now();  // milliseconds
// Calls `frame(data)` on every animation frame of the page until it answers false.
void onAnimationFrames(bool (*frame)(void*), void* data);
bool pageClosed();
bool paused();       // the page is hidden or one of its dialogs is open
int pauseAtFrame();  // the test hook ?until=N, -1 when none
void traceLine(const std::string& line);
void traceDone(const char* error);

}  // namespace platform::web::browser
