#pragma once
// One press or pointer event for a menu drawn above the game, as the back-end reads it
// outside the game's frames: what it means for moving about the menu, and which key or pad
// button it was, by name, for binding it; and the rule every back-end gives its presses
// their meaning by. No SDL type.

#include <string>
#include <string_view>
#include <vector>

#include "platform/rules/key_bindings.h"

namespace platform {

struct MenuInput {
    // touch: an on-screen control, which has a meaning but no key to bind.
    enum class Source { key, padButton, pointerMove, pointerClick, touch };
    enum class Meaning { none, up, down, left, right, confirm, back, pause };
    Source source = Source::key;
    Meaning meaning = Meaning::none;
    std::string name;  // key: the name SDL gives its key; padButton: SDL's button name
    int x = 0, y = 0;  // pointer: in back-buffer pixels
};

// What a key means on a menu, by its number (the USB usage SDL's scancodes and the
// browser's keys share): a pause key resumes, Esc and Backspace go back, Enter, Space and
// the confirm action's keys confirm, the arrows and the moving actions' keys move.
MenuInput::Meaning menuMeaningOfKey(int key, const KeyBindings& bindings,
                                    const std::vector<int>& pauseKeys);
// What a pad button means on a menu, by its name: the d-pad moves, A confirms, B and Back
// go back, Start and Guide resume.
MenuInput::Meaning menuMeaningOfPadButton(std::string_view name);

}  // namespace platform
