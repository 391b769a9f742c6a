#pragma once
// The game keys of a frame on a back-end with a window, the desktop's or the browser's:
// the keyboard through the player's key bindings, the pads through the pad bindings
// (their left sticks as the arrows), the touch controls as the actions they name. A key,
// button or touch pressed since the last frame counts for that frame though it is let go
// already. A pause key or a pad's Guide button asks for the pause, and after the pause
// what is still held reaches the game only once it is let go. The back-end hands in what
// it reads as values; nothing here asks the machine.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rules/key_bindings.h"

namespace platform {

// One pad as the back-end sees it: the buttons held (bit i for padButtonNames()[i]) and
// its left stick, from -32768 to 32767, y growing downwards.
struct PadState {
    std::uint32_t buttons = 0;
    int stickX = 0, stickY = 0;
};

// What is held as the frame reads its keys.
struct HeldInput {
    std::vector<int> keys{};  // by the back-end's key number
    // Keys the window keeps for itself now (fullscreen): held or pressed, no action sees them.
    std::vector<int> keptKeys{};
    std::vector<int> touches{};  // the touch controls, by action index
    std::vector<PadState> pads{};
};

// How a back-end numbers its keys: names to numbers, and the keys the actions and the
// pause have when the player binds none.
struct KeyNumbering {
    KeyNameResolver keyForName;
    KeyBindings defaultKeys;
    std::vector<int> defaultPauseKeys;
};

class FrameInput {
public:
    explicit FrameInput(KeyNumbering numbering);

    // The player's bindings over the defaults (the pause's keys among them); returns a
    // line for each bad entry.
    std::vector<std::string> bind(const std::vector<BindingEntry>& keys,
                                  const std::vector<BindingEntry>& padButtons);
    const KeyBindings& keyBindings() const { return keys; }
    const std::vector<int>& pauseKeys() const { return pause; }

    // A key went down (not a repeat).
    void pressKey(int key);
    // A pad's button went down, by its index in padButtonNames().
    void pressPadButton(int button);
    // A touch control went down, by its action index.
    void pressTouch(int action);
    // The pads polled between frames: each button held counts as pressed for the next
    // frame; Guide asks for the pause at that frame when it was not held at the last look.
    void seePads(const std::vector<PadState>& pads);
    // The keys pressed so far are no presses for the game (they skipped a movie).
    void forgetKeyPresses() { keyTaps.clear(); }

    void askForPause() { pauseRequested = true; }
    // Whether the pause was asked for since the last call.
    bool takePauseRequest();

    // The game keys of the frame: what `held` holds or was pressed since the last read,
    // less what was held over a pause.
    void read(const HeldInput& held, std::uint8_t gameKeys[256]);
    // The pause ends: presses made on its screen are forgotten, and what `held` holds
    // reaches the game only once it is let go.
    void holdOverPause(const HeldInput& held);

private:
    KeyNumbering numbering;
    KeyBindings keys;
    KeyBindings padButtons;  // by padButtonNamed's numbers: a button's index + 1
    std::vector<int> pause;
    Taps keyTaps;                         // by key number
    Taps padTaps;                         // by button index
    Taps touchTaps;                       // by action index
    std::vector<std::uint32_t> padsSeen;  // each pad's buttons at the last look
    bool guideSeen = false;               // Guide went down at a look since the last read
    bool pauseRequested = false;
    std::array<std::uint8_t, 256> heldOverPause{};
};

}  // namespace platform
