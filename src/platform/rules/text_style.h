#pragma once
// How the game's font request (a thickness and a font type) is drawn: bold or not, with
// an outline or not. Every back-end and picture reads it from here.

namespace platform {

struct TextStyle {
    bool bold = false;
    bool outline = false;
    bool operator==(const TextStyle&) const = default;
};

// Thicknesses from 6 are bold. Of the font types, plain 0, anti-aliased 2, 4x4 0x12 and
// 8x8 0x22 have no outline; the edge types 1, 3, 0x13 and 0x23 add the outline bit. A
// negative type is the default, plain.
TextStyle textStyleOf(int thickness, int fontType);

}  // namespace platform
