// The browser's text-lines file on arbitrary bytes (a damaged download): it reads as
// lines and glyphs or not at all, what it reads packs and reads back the same, and every
// line the rasteriser answers, whole or put together from glyphs, has masks of the size
// it says; a line it cannot draw is reported.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/compositor/text_lines_file.h"

namespace {

void check(bool holds) {
    if (!holds) __builtin_trap();
}

void checkMask(const platform::AlphaMask& mask) {
    check(mask.width >= 0 && mask.height >= 0);
    check(mask.alpha.size() == static_cast<size_t>(mask.width) * mask.height);
}

// Lines of the file's glyphs: each alone, in pairs and all in a row.
std::vector<std::string> linesOfGlyphs(const std::vector<platform::TextLineEntry>& entries) {
    std::vector<std::string> lines, glyphs;
    for (const platform::TextLineEntry& entry : entries)
        if (entry.glyph && glyphs.size() < 16) glyphs.push_back(entry.text);
    std::string all;
    for (const std::string& first : glyphs) {
        lines.push_back(first);
        all += first;
        for (const std::string& second : glyphs) lines.push_back(first + second);
    }
    lines.push_back(all);
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    platform::readTextLinesFile(bytes);  // compressed, as the browser reads it
    const auto entries = platform::unpackTextLines(bytes);
    if (!entries) return 0;
    const auto reread = platform::unpackTextLines(platform::packTextLines(*entries));
    check(reread.has_value() && reread->size() == entries->size());
    for (size_t i = 0; i < entries->size(); ++i) {
        check((*reread)[i].text == (*entries)[i].text && (*reread)[i].font == (*entries)[i].font);
        check((*reread)[i].glyph == (*entries)[i].glyph);
    }
    int missing = 0;
    platform::TextLinesFileRasteriser rasteriser(
        *entries, [&](const platform::FontRequest&, const std::string&) { ++missing; });
    std::vector<platform::FontRequest> fonts;
    for (const platform::TextLineEntry& entry : *entries)
        if (fonts.size() < 4) fonts.push_back(entry.font);
    const std::vector<std::string> lines = linesOfGlyphs(*entries);
    int asked = 0, drawn = 0;
    for (const platform::FontRequest& font : fonts) {
        for (const std::string& line : lines) {
            ++asked;
            const auto masks = rasteriser.rasterise(font, line);
            if (!masks) continue;
            ++drawn;
            checkMask(masks->fill);
            if (masks->outline) checkMask(*masks->outline);
        }
    }
    check(asked == drawn + missing);
    return 0;
}
