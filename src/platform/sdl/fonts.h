#pragma once
// Choosing the font file for a face the game asks for, through fontconfig.

#include <string>

namespace platform {

struct FontChoice {
    std::string file;
    int index = 0;                // face inside a collection file
    bool synthesiseBold = false;  // the face asked bold but only a regular one exists
};

// A Japanese-capable face for `utf8Family` (empty for the plain default), bold or not.
// Falls back to a rounded face, then to any Japanese face; empty file when none.
FontChoice chooseFont(const std::string& utf8Family, bool bold);

}  // namespace platform
