#pragma once
// The text-lines file: every line of text a build can draw, rasterised ahead of time by
// the desktop's rasteriser, for a back-end that has no rasteriser of its own (the
// browser), and the glyphs of a font that lines known only while playing (a key's name,
// a volume from the settings) are put together from. The file is zlib-compressed;
// inside, each entry is its font request, its UTF-8 text and its masks, and a glyph's
// entry also how it is placed in a line.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/compositor/compositor.h"

namespace platform {

// How a glyph sits in a line, as the desktop's rasteriser lays one out: the pen moves in
// 1/64 pixels and each glyph stands at the whole pixel left of it.
struct GlyphPlacing {
    // In the face the font draws lines of Latin letters only in, when it has one of its own.
    bool latinLines = false;
    int advance = 0;  // 1/64 pixels
    // The pen's column in the glyph's own masks (it may reach left of the pen), and the
    // row of the line's top (it may reach above it).
    int fillPen = 0, outlinePen = 0;
    int fillTop = 0, outlineTop = 0;
    // How much further the pen moves when a glyph follows it, by the follower's text.
    std::vector<std::pair<std::string, int>> kerning;
    bool operator==(const GlyphPlacing&) const = default;
};

struct TextLineEntry {
    FontRequest font;
    std::string text;  // UTF-8: a line, or a glyph's letter (a ligature's letters)
    TextLineMasks masks;
    std::optional<GlyphPlacing> glyph;  // set on a glyph's entry: its masks are it alone
};

// The lines as the file's contents before compression.
std::string packTextLines(const std::vector<TextLineEntry>& lines);
// The lines of a whole file (compressed); none when it is damaged.
std::optional<std::vector<TextLineEntry>> readTextLinesFile(std::string_view compressed);
// The lines of uncompressed contents; none when they are damaged.
std::optional<std::vector<TextLineEntry>> unpackTextLines(std::string_view packed);

// The glyphs one face of a font draws, by their text.
struct GlyphSet {
    std::map<std::string, TextLineEntry> glyphs;
    std::size_t longestText = 1;  // bytes of the longest ligature
};
// The line put together from the set's glyphs as the desktop's rasteriser would draw it;
// none when a letter of it has no glyph there.
std::optional<TextLineMasks> assembleLine(const GlyphSet& set, std::string_view utf8);

// Answers the compositor from the file's lines, and a line the file does not hold from its
// glyphs. A line with a letter that has no glyph either is told to `missing` (and draws
// nothing): a build that forgot a line shows it as a fault.
class TextLinesFileRasteriser : public TextRasteriser {
public:
    using MissingLine = std::function<void(const FontRequest&, const std::string&)>;
    TextLinesFileRasteriser(std::vector<TextLineEntry> lines, MissingLine missing);

    std::optional<TextLineMasks> rasterise(const FontRequest& font,
                                           const std::string& utf8) override;

private:
    std::map<std::pair<FontRequest, std::string>, TextLineMasks> lines;
    // By font and whether the set is the face for lines of Latin letters only.
    std::map<std::pair<FontRequest, bool>, GlyphSet> glyphSets;
    MissingLine missing;
};

}  // namespace platform
