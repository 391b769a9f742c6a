// Only the host tool that embeds the game's texts writes code page 932: apart from the
// decoder, so that the game carries no table for it.
#include <utf8.h>

#include <algorithm>
#include <iterator>

#include "cp932.h"
#include "cp932_table.h"

namespace platform::cp932 {

std::string fromUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (auto at = text.begin(); at != text.end();) {
        const auto invalid = utf8::find_invalid(at, text.end());
        while (at != invalid) {
            const std::uint32_t code = utf8::unchecked::next(at);
            const auto form = std::lower_bound(
                std::begin(cp932Forms), std::end(cp932Forms), code,
                [](const Cp932Form& form, std::uint32_t code) { return form.code < code; });
            if (form == std::end(cp932Forms) || form->code != code) {
                out += '?';
            } else if (form->bytes > 0xFF) {
                out += static_cast<char>(form->bytes >> 8);
                out += static_cast<char>(form->bytes & 0xFF);
            } else {
                out += static_cast<char>(form->bytes);
            }
        }
        if (at == text.end()) break;
        out += '?';
        ++at;
        while (at != text.end() && (static_cast<unsigned char>(*at) & 0xC0) == 0x80) ++at;
    }
    return out;
}

}  // namespace platform::cp932
