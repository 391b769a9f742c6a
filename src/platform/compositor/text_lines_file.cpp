/*
 * Packs text lines and single glyphs into bytes, reads them back from a zlib stream, and answers
 * the compositor's text requests from them. The format has no field names, so packing and
 * unpacking must go through the same fields in the same order. The rasteriser sorts its entries
 * once into whole lines and sets of glyphs. A request is looked up as a whole line first, then put
 * together from glyphs along a pen counted in 1/64 pixels, and reported missing when both fail.
 */
#include "platform/compositor/text_lines_file.h"

#include <algorithm>
#include <cstdint>

#include "platform/compositor/stb_image_decoder.h"

namespace platform {
namespace {

// The first bytes of the packed contents, format number included. Anything else at the start is
// refused, so a change to the fields needs a change here too.
constexpr std::string_view magic = "kobbel text lines 2\n";

// Four bytes, lowest first, negative values in two's complement: -2 is written FE FF FF FF. Values
// must fit 32 bits, as higher ones are dropped.
void putNumber(std::string& out, std::int64_t value) {
    const auto bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((bits >> shift) & 0xFF);
}
void putText(std::string& out, std::string_view text) {
    putNumber(out, static_cast<std::int64_t>(text.size()));
    out += text;
}
// No byte count is written: the reader takes width * height bytes, so `alpha` must hold exactly
// that many or all that follows is misread.
void putMask(std::string& out, const AlphaMask& mask) {
    putNumber(out, mask.width);
    putNumber(out, mask.height);
    out.append(mask.alpha.begin(), mask.alpha.end());
}

// Reads the packed contents front to back; any read past the end marks them damaged.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes(bytes) {}
    // Once set it stays set, so a run of fields can be read without a check after each and judged
    // at the end.
    bool damaged = false;

    bool atEnd() const { return bytes.empty(); }
    // A read past the end also throws away what is left, so later reads cannot pick up again at a
    // wrong place. The view returned points into the packed bytes and lives only as long as they
    // do.
    std::string_view take(std::size_t count) {
        if (count > bytes.size()) {
            damaged = true;
            bytes = {};
            return {};
        }
        const std::string_view taken = bytes.substr(0, count);
        bytes.remove_prefix(count);
        return taken;
    }
    std::int32_t number() {
        const std::string_view raw = take(4);
        if (raw.size() != 4) return 0;
        std::uint32_t bits = 0;
        // Starts from the last byte, the highest. Without the cast to unsigned char, a byte of
        // 0x80 or more could be sign-extended and spoil the bits above it.
        for (int i = 3; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(raw[i]);
        return static_cast<std::int32_t>(bits);
    }
    // For counts and lengths: a negative one would become a huge unsigned number, so it marks the
    // contents damaged and reads as 0.
    std::size_t size() {
        const std::int32_t value = number();
        if (value < 0) damaged = true;
        return value < 0 ? 0 : static_cast<std::size_t>(value);
    }
    std::string text() { return std::string(take(size())); }
    AlphaMask mask() {
        AlphaMask mask;
        mask.width = number();
        mask.height = number();
        if (mask.width < 0 || mask.height < 0 || (mask.width > 0 && mask.height > 1 << 20)) {
            damaged = true;
            return {};
        }
        const std::string_view alpha =
            take(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height));
        mask.alpha.assign(alpha.begin(), alpha.end());
        return mask;
    }

private:
    std::string_view bytes;
};

}  // namespace

std::string packTextLines(const std::vector<TextLineEntry>& lines) {
    std::string out(magic);
    putNumber(out, static_cast<std::int64_t>(lines.size()));
    for (const TextLineEntry& line : lines) {
        out += static_cast<char>(line.font.isDefault);
        out += static_cast<char>(line.font.bold);
        out += static_cast<char>(line.font.outline);
        putNumber(out, line.font.size);
        putText(out, line.font.face);
        putText(out, line.text);
        putNumber(out, line.masks.lower);
        putMask(out, line.masks.fill);
        // A byte of 0 or 1 goes before each optional piece to tell the reader whether it follows.
        out += static_cast<char>(line.masks.outline.has_value());
        if (line.masks.outline) putMask(out, *line.masks.outline);
        out += static_cast<char>(line.glyph.has_value());
        // An entry for a whole line ends with that 0 byte; only glyphs have the placing fields.
        if (!line.glyph) continue;
        out += static_cast<char>(line.glyph->latinLines);
        putNumber(out, line.glyph->advance);
        putNumber(out, line.glyph->fillPen);
        putNumber(out, line.glyph->outlinePen);
        putNumber(out, line.glyph->fillTop);
        putNumber(out, line.glyph->outlineTop);
        putNumber(out, static_cast<std::int64_t>(line.glyph->kerning.size()));
        for (const auto& [next, more] : line.glyph->kerning) {
            putText(out, next);
            putNumber(out, more);
        }
    }
    return out;
}

// Gives all entries or none: a bad start, a read past the end or bytes left over refuse the whole.
std::optional<std::vector<TextLineEntry>> unpackTextLines(std::string_view packed) {
    Reader in(packed);
    if (in.take(magic.size()) != magic) return std::nullopt;
    const std::size_t count = in.size();
    std::vector<TextLineEntry> lines;
    // The count comes from the contents and may be far too high, so the loop also ends at the
    // first damage. For the same reason no memory is reserved by it.
    for (std::size_t i = 0; i < count && !in.damaged; ++i) {
        TextLineEntry line;
        const std::string_view flags = in.take(3);
        if (flags.size() != 3) break;
        line.font.isDefault = flags[0] != 0;
        line.font.bold = flags[1] != 0;
        line.font.outline = flags[2] != 0;
        line.font.size = in.number();
        line.font.face = in.text();
        line.text = in.text();
        line.masks.lower = in.number();
        line.masks.fill = in.mask();
        const std::string_view outlined = in.take(1);
        // The emptiness test comes first because a failed take returns a view without a first
        // byte.
        if (!outlined.empty() && outlined[0] != 0) line.masks.outline = in.mask();
        const std::string_view glyph = in.take(1);
        if (!glyph.empty() && glyph[0] != 0) {
            GlyphPlacing placing;
            const std::string_view latin = in.take(1);
            placing.latinLines = !latin.empty() && latin[0] != 0;
            placing.advance = in.number();
            placing.fillPen = in.number();
            placing.outlinePen = in.number();
            placing.fillTop = in.number();
            placing.outlineTop = in.number();
            const std::size_t pairs = in.size();
            for (std::size_t pair = 0; pair < pairs && !in.damaged; ++pair) {
                // Read in a statement of its own: the order in which function arguments are
                // evaluated is not fixed, and the text must be read before its number.
                std::string next = in.text();
                placing.kerning.emplace_back(std::move(next), in.number());
            }
            line.glyph = std::move(placing);
        }
        lines.push_back(std::move(line));
    }
    if (in.damaged || !in.atEnd()) return std::nullopt;
    return lines;
}

// The entries own copies of their strings and masks, so they may outlive `packed`.
std::optional<std::vector<TextLineEntry>> readTextLinesFile(std::string_view compressed) {
    const std::optional<std::string> packed = inflateZlib(compressed);
    if (!packed) return std::nullopt;
    return unpackTextLines(*packed);
}

namespace {

// Where a glyph's mask goes in the line, by the pen (1/64 pixels) and the pen's column.
int floorPixel(int pen) {
    // Integer division rounds toward zero, so negative pens need their own formula to round down:
    // -1 gives -(64 / 64) = -1, -64 gives -(127 / 64) = -1, and -65 gives -(128 / 64) = -2.
    return pen >= 0 ? pen / 64 : -((-pen + 63) / 64);
}

// Limits a line assembled from glyphs: no line the game draws comes near them, and
// no sum below can overflow.
constexpr int longestLine = 4096, widestGlyph = 1024, farthestPen = 1 << 16;

// One mask of the line: each glyph's mask ORed in where its pen column meets the pen, the
// line starting where the leftmost reaches and ending past the last advance, as the
// desktop's rasteriser composes a line.
std::optional<AlphaMask> assembleMask(const std::vector<const TextLineEntry*>& glyphs,
                                      const std::vector<int>& pens, int penAfter, bool outline) {
    // With `outline` set, every glyph must have an outline mask; assembleLine makes sure of it
    // before it asks. `glyphs` must not be empty, since the first one is read below.
    const auto maskOf = [&](const TextLineEntry* glyph) -> const AlphaMask& {
        return outline ? *glyph->masks.outline : glyph->masks.fill;
    };
    const auto penColumn = [&](const TextLineEntry* glyph) {
        return outline ? glyph->glyph->outlinePen : glyph->glyph->fillPen;
    };
    const auto topRow = [&](const TextLineEntry* glyph) {
        return outline ? glyph->glyph->outlineTop : glyph->glyph->fillTop;
    };
    // Makes room at the left and top so that no glyph begins at a negative column or row. With
    // pens 0 and 640 and pen columns 2 and 3, start is max(0, 2 - 0, 3 - 10) = 2. With tops 12 and
    // 9, top is 12 and the glyphs begin in rows 0 and 3.
    int start = 0, top = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        start = std::max(start, penColumn(glyphs[i]) - floorPixel(pens[i]));
        top = std::max(top, topRow(glyphs[i]));
    }
    // The outline reaches past the last advance as far as it reaches above the fill.
    const int outlineWidth =
        outline ? (maskOf(glyphs[0]).height - glyphs[0]->masks.fill.height) / 2 : 0;
    // The width runs to the last advance, or further if a mask does. With start 2, no outline and
    // a final pen of 1300, it begins as 2 + 20 = 22; a mask 15 wide at pen 640 with pen column 3
    // ends at 2 + 10 - 3 + 15 = 24 and widens it to that.
    AlphaMask line;
    line.width = start + outlineWidth + floorPixel(penAfter);
    line.height = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const AlphaMask& mask = maskOf(glyphs[i]);
        line.width =
            std::max(line.width, start + floorPixel(pens[i]) - penColumn(glyphs[i]) + mask.width);
        line.height = std::max(line.height, top - topRow(glyphs[i]) + mask.height);
    }
    // Checked before the memory is taken. A line of no width, such as one whose glyphs neither
    // advance nor cover a column, gives nothing.
    if (line.width <= 0 || line.width > longestLine || line.height <= 0) return std::nullopt;
    line.alpha.assign(static_cast<size_t>(line.width) * static_cast<size_t>(line.height), 0);
    // The passes above leave room for each mask at this very place, so the indices need no
    // clipping. Any change to `left` or `row` must be made there as well.
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const AlphaMask& mask = maskOf(glyphs[i]);
        const int left = start + floorPixel(pens[i]) - penColumn(glyphs[i]);
        const int row = top - topRow(glyphs[i]);
        for (int y = 0; y < mask.height; ++y)
            for (int x = 0; x < mask.width; ++x)
                line.alpha[static_cast<size_t>(row + y) * line.width + left + x] |=
                    mask.alpha[static_cast<size_t>(y) * mask.width + x];
    }
    return line;
}

// A glyph entry the assembly can use: its masks fit the sizes above.
bool usableGlyph(const TextLineEntry& entry) {
    // A mask may have no columns, but it must have rows.
    const auto fits = [](const AlphaMask& mask) {
        return mask.width >= 0 && mask.width <= widestGlyph && mask.height > 0 &&
               mask.height <= widestGlyph;
    };
    // Only for entries that have a placing, as it is read without a test.
    const GlyphPlacing& placing = *entry.glyph;
    return !entry.text.empty() && fits(entry.masks.fill) &&
           (!entry.masks.outline || fits(*entry.masks.outline)) && placing.advance >= 0 &&
           placing.advance <= farthestPen && placing.fillPen >= 0 &&
           placing.fillPen <= widestGlyph && placing.outlinePen >= 0 &&
           placing.outlinePen <= widestGlyph && placing.fillTop >= 0 &&
           placing.fillTop <= widestGlyph && placing.outlineTop >= 0 &&
           placing.outlineTop <= widestGlyph &&
           std::all_of(placing.kerning.begin(), placing.kerning.end(), [](const auto& pair) {
               // These bounds keep the pen within an int: 4096 glyphs that each advance by 65536
               // come to 2 to the power of 28. Kerning may be negative, advances may not.
               return pair.second >= -farthestPen && pair.second <= farthestPen;
           });
}

}  // namespace

// Splits the text into known glyphs, gives each its pen position, then assembles the fill and,
// where possible, the outline. Returns nothing if any piece of the text has no glyph, so a line is
// not drawn with gaps.
std::optional<TextLineMasks> assembleLine(const GlyphSet& set, std::string_view utf8) {
    std::vector<const TextLineEntry*> glyphs;
    for (std::size_t at = 0; at < utf8.size();) {
        // The longest glyph that starts here: a ligature before its letters.
        const TextLineEntry* found = nullptr;
        // Lengths are in bytes and tried from long to short. With glyphs "f", "i", "fi" and "n",
        // the text "fin" is split into "fi" and "n".
        for (std::size_t length = std::min(set.longestText, utf8.size() - at); length > 0 && !found;
             --length) {
            const auto glyph = set.glyphs.find(std::string(utf8.substr(at, length)));
            if (glyph != set.glyphs.end()) found = &glyph->second;
        }
        if (found == nullptr) return std::nullopt;
        glyphs.push_back(found);
        at += found->text.size();
    }
    // An empty text ends here, as assembleMask needs a first glyph.
    if (glyphs.empty() || glyphs.size() > longestLine) return std::nullopt;
    std::vector<int> pens;
    int pen = 0;
    // Each pen is where the glyph starts, and `pen` ends after the last advance. With advances 640
    // and 660 and a kerning of -20 between them, the pens are 0 and 620 and the final pen is 1280,
    // or 20 pixels.
    for (size_t i = 0; i < glyphs.size(); ++i) {
        pens.push_back(pen);
        pen += glyphs[i]->glyph->advance;
        if (i + 1 == glyphs.size()) break;
        // Kerning is kept with the left glyph and matched on the whole text of the next, so a
        // ligature has its own pairs and does not use those of its first letter.
        for (const auto& [next, more] : glyphs[i]->glyph->kerning)
            if (next == glyphs[i + 1]->text) pen += more;
    }
    // One glyph without an outline leaves the whole line without one.
    const bool outlined = std::all_of(glyphs.begin(), glyphs.end(), [](const TextLineEntry* glyph) {
        return glyph->masks.outline.has_value();
    });
    TextLineMasks masks;
    std::optional<AlphaMask> fill = assembleMask(glyphs, pens, pen, false);
    if (!fill) return std::nullopt;
    masks.fill = std::move(*fill);
    // Only the fill is required: if the outline cannot be assembled, the line is returned without
    // it.
    if (outlined) masks.outline = assembleMask(glyphs, pens, pen, true);
    // Taken from the first glyph for the whole line, so the glyphs of a set are expected to agree
    // on it.
    masks.lower = glyphs[0]->masks.lower;
    return masks;
}

TextLinesFileRasteriser::TextLinesFileRasteriser(std::vector<TextLineEntry> entries,
                                                 MissingLine missing)
    : missing(std::move(missing)) {
    // Where two entries have the same font and text, and for glyphs the same Latin flag, the later
    // one replaces the earlier.
    for (TextLineEntry& entry : entries) {
        if (entry.glyph) {
            // Dropped before it reaches a set, so assembleMask can rely on the bounds. Lines that
            // need this glyph then count as missing, unless shorter or longer glyphs cover its
            // text.
            if (!usableGlyph(entry)) continue;
            GlyphSet& set = glyphSets[{entry.font, entry.glyph->latinLines}];
            set.longestText = std::max(set.longestText, entry.text.size());
            // The key is a copy because the entry must keep its own text: assembleLine steps
            // forward by its length and matches kerning against it.
            std::string text = entry.text;
            set.glyphs.insert_or_assign(std::move(text), std::move(entry));
            continue;
        }
        lines.insert_or_assign({std::move(entry.font), std::move(entry.text)},
                               std::move(entry.masks));
    }
}

// An exact line wins over one assembled from glyphs, so single lines can be given their own masks.
std::optional<TextLineMasks> TextLinesFileRasteriser::rasterise(const FontRequest& font,
                                                                const std::string& utf8) {
    const auto found = lines.find({font, utf8});
    if (found != lines.end()) return found->second;
    // A line of Latin letters only is drawn in the font's face for them, when it has one.
    const bool latin = std::all_of(utf8.begin(), utf8.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // Falls back to the general set only when the font has no Latin one. If a Latin set exists but
    // lacks a glyph of the text, the general set is not tried and the line is missing.
    auto set = glyphSets.find({font, latin});
    if (set == glyphSets.end()) set = glyphSets.find({font, false});
    if (set != glyphSets.end()) {
        if (std::optional<TextLineMasks> masks = assembleLine(set->second, utf8)) return masks;
    }
    // The callback may be empty. The compositor keeps the empty answer, so it asks for the same
    // line again only after its cache of lines has been dropped.
    if (missing) missing(font, utf8);
    return std::nullopt;
}

}  // namespace platform
