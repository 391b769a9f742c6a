/*
 * Decodes the game's text and turns its file names into paths.
 */
#include "platform/text.h"

#include "platform/encoding/cp932.h"

namespace platform {

bool isShiftJisLeadByte(unsigned char byte) {
    // Bytes 0xA0 to 0xDF fall between the ranges: 0xB1 is a single-byte katakana.
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::string shiftJisToUtf8(std::string_view text) {
    return cp932::toUtf8(text);
}

std::string contentFilePath(std::string_view shiftJisName) {
    std::string path = shiftJisToUtf8(shiftJisName);
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    while (!path.empty() && path.back() == ' ') path.pop_back();
    return path;
}

}  // namespace platform
