#pragma once
// The game keys of a frame in the browser: the keyboard through the player's key
// bindings, the pads through the player's pad bindings (and the left stick as the
// arrows), the touch controls as the actions they name. A key, button or touch pressed
// since the last frame counts as down for that frame even when it is already let go.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rules/key_bindings.h"

namespace platform::web {

class FrameInput {
public:
    // The player's bindings over the defaults; returns a line for each bad entry.
    std::vector<std::string> bind(const std::vector<BindingEntry>& keys,
                                  const std::vector<BindingEntry>& padButtons);
    // Looks at the pads between frames, so a button tapped between two frames counts.
    void pollPads();
    // Sets the game keys held now or pressed since the last call.
    void read(std::uint8_t keys[256]);

private:
    KeyBindings keyBindings;
    KeyBindings padBindings;
    Taps keyTaps;    // by key number (keys.h)
    Taps touchTaps;  // by action index + 1
    Taps padTaps;    // by pad button number (padButtonNamed)
};

}  // namespace platform::web
