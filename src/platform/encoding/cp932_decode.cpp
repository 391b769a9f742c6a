/*
 * Turns code page 932 bytes into UTF-8 in one pass over the tables: a byte with a row in pairRows
 * is looked up together with its follower, any other byte alone.
 */
#include <utf8.h>

#include <array>
#include <cstdint>
#include <iterator>

#include "cp932.h"
#include "cp932_table.h"

namespace platform::cp932 {
namespace {

constexpr std::uint16_t noCharacter = 0xFFFF;

// Each lead byte's row in cp932Pairs, -1 for a byte that leads nothing.
constexpr std::array<int, 256> pairRows = [] {
    // Rows are numbered by lead byte in rising order, without gaps, so cp932Pairs has to hold its
    // 256 entries in that same order.
    std::array<int, 256> rows{};
    int row = 0;
    for (int b = 0; b < 256; ++b) rows[b] = cp932Lead[b] ? row++ : -1;
    return rows;
}();

}  // namespace

std::string toUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::size_t at = 0; at < bytes.size();) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        std::uint16_t code = cp932Single[first];
        std::size_t length = 1;
        if (const int row = pairRows[first]; row >= 0) {
            code = noCharacter;
            if (at + 1 < bytes.size()) {
                code = cp932Pairs[row * 256 + static_cast<unsigned char>(bytes[at + 1])];
                length = 2;
            }
        }
        if (code == noCharacter) {
            utf8::append(0xFFFDu, std::back_inserter(out));
            // Only the lead byte is used up when its pair is no character, so the follower is read
            // again as a start of its own.
            length = 1;
        } else {
            utf8::append(code, std::back_inserter(out));
        }
        at += length;
    }
    return out;
}

}  // namespace platform::cp932
