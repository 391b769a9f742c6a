#pragma once
// One press or pointer event for a menu drawn above the game, as the back-end reads it
// outside the game's frames: what it means for moving about the menu, and which key or pad
// button it was, by name, for binding it. No SDL type.

#include <string>

namespace platform {

struct MenuInput {
    enum class Source { key, padButton, pointerMove, pointerClick };
    enum class Meaning { none, up, down, left, right, confirm, back, pause };
    Source source = Source::key;
    Meaning meaning = Meaning::none;
    std::string name;  // key: the name SDL gives its key; padButton: SDL's button name
    int x = 0, y = 0;  // pointer: in back-buffer pixels
};

}  // namespace platform
