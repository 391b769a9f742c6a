#pragma once
// The game keys of a frame in the browser: the keyboard through the player's key
// bindings, the pads through the player's pad bindings (and the left stick as the
// arrows), the touch controls as the actions they name. A key, button or touch pressed
// since the last frame counts as down for that frame even when it is already let go. A
// pause key or the pad's Guide button asks for the pause.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rules/key_bindings.h"

namespace platform::web {

class FrameInput {
public:
    // The player's bindings over the defaults (the pause's keys among them); returns a
    // line for each bad entry.
    std::vector<std::string> bind(const std::vector<BindingEntry>& keys,
                                  const std::vector<BindingEntry>& padButtons);
    const KeyBindings& keys() const { return keyBindings; }
    const std::vector<int>& pauseKeys() const { return pauseKeyNumbers; }
    // Looks at the pads between frames, so a button tapped between two frames counts.
    void pollPads();
    // Sets the game keys held now or pressed since the last call.
    void read(std::uint8_t keys[256]);
    // Whether a pause key or the pad's Guide button was pressed since the last call.
    bool takePauseRequest();
    // After a pause the presses made on the menu are forgotten, and what is still held
    // reaches the game only once it is let go.
    void holdOverPause();
    // The names of the pad buttons that went down since the last call (a menu's presses).
    std::vector<std::string> padButtonsPressed();

private:
    KeyBindings keyBindings;
    KeyBindings padBindings;
    Taps keyTaps;    // by key number (keys.h)
    Taps touchTaps;  // by action index + 1
    Taps padTaps;    // by pad button number (padButtonNamed)
    std::vector<int> pauseKeyNumbers;
    bool pauseRequested = false;
    std::array<std::uint8_t, 256> heldOverPause{};
    std::vector<int> menuPadButtons;  // each pad's buttons when the menu last looked
};

}  // namespace platform::web
