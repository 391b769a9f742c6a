#include "platform/text.h"

#include <iconv.h>

#include <cerrno>

namespace platform {
namespace {

// glibc's CP932 table follows the Windows code page (0x8160 is U+FF5E, not U+301C).
std::string convert(std::string_view text, const char* from, const char* to,
                    std::string_view replacement) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(text);
    std::string out;
    out.reserve(text.size() * 2);
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char buffer[256];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, sizeof buffer - outLeft);
        if (result == static_cast<size_t>(-1)) {
            if (errno == E2BIG) continue;
            // Invalid or incomplete sequence: replace one byte (or one UTF-8 character)
            // and go on.
            out.append(replacement);
            size_t skip = 1;
            if (std::string_view(from) == "UTF-8") {
                while (skip < inLeft && (static_cast<unsigned char>(in[skip]) & 0xC0) == 0x80)
                    ++skip;
            }
            in += skip;
            inLeft -= skip;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

bool isShiftJisLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::string shiftJisToUtf8(std::string_view text) {
    return convert(text, "CP932", "UTF-8", "\xEF\xBF\xBD");
}

std::string utf8ToShiftJis(std::string_view text) { return convert(text, "UTF-8", "CP932", "?"); }

std::string contentFilePath(std::string_view shiftJisName) {
    std::string path = shiftJisToUtf8(shiftJisName);
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    while (!path.empty() && path.back() == ' ') path.pop_back();
    return path;
}

}  // namespace platform
