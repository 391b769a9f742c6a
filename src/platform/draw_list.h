#pragma once
// One drawing call of a frame, as the game made it: the headless back-end keeps a frame's
// calls as a list of these, the trace prints them, and pictures are made from them.

#include <array>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace platform {

struct DrawOp {
    enum class Kind { fill, image, quad, pivot, centre, circle, text };
    Kind kind = Kind::fill;
    std::string src;  // image file as the game named it, '/' between folders
    int cell = -1;    // cell of a sheet; -1 for a whole image
    int srcLeft = 0, srcTop = 0, srcWidth = 0, srcHeight = 0;  // the cell's square in the file
    std::optional<Colour> transparent;  // the colour key the image was loaded with
    int x = 0, y = 0;
    int x2 = 0, y2 = 0;           // fill: the second corner
    std::array<int, 8> points{};  // quad: x1, y1, ..., x4, y4
    int pivotX = 0, pivotY = 0;   // pivot
    int radius = 0;               // circle
    bool filled = false;          // circle
    std::array<int, 3> rgb{};     // fill, circle, text
    bool createdFont = false;     // text: a font the game created, not the default one
    std::string text;             // text, UTF-8
    // text with the created font: the font as the game asked for it, the face in UTF-8
    std::string fontFace;
    int fontSize = 0, fontThickness = 0, fontType = 0;
};

}  // namespace platform
