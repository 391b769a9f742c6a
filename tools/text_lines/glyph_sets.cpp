/*
 * Measures and draws the glyphs of one font face so that lines can be put together from them.
 * HarfBuzz, over a FreeType face, tells which texts become a single glyph and how far each
 * advances; the SDL rasteriser draws those texts and gives their pen columns. Single letters come
 * first, then the ligatures built from them, and kerning last, because it pairs each glyph found
 * with all of them.
 */
#include "text_lines/glyph_sets.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <map>
#include <memory>

namespace {

using platform::GlyphPlacing;
using platform::SdlTextRasteriser;
using platform::TextLineEntry;

// The face opened as SDL_ttf opens it: the size in points at 72 dpi, hinted, kerned.
class Shaper {
public:
    // A step that fails returns with font still null, which ready() reports; the destructor frees
    // whatever was opened by then.
    Shaper(const platform::FontChoice& file, int size) {
        if (FT_Init_FreeType(&library) != 0) return;
        if (FT_New_Face(library, file.file.c_str(), file.index, &face) != 0) return;
        // FreeType takes the size in 64ths of a point, so 24 is passed as 1536; the zeros mean a
        // width equal to the height and the default resolution.
        if (FT_Set_Char_Size(face, 0, size * 64, 0, 0) != 0) return;
        // Without a destroy callback the HarfBuzz font only borrows the face, so the destructor
        // must release the font first.
        font = hb_ft_font_create(face, nullptr);
        hb_ft_font_set_load_flags(font, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL);
    }
    ~Shaper() {
        if (font != nullptr) hb_font_destroy(font);
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }
    Shaper(const Shaper&) = delete;
    Shaper& operator=(const Shaper&) = delete;
    bool ready() const { return font != nullptr; }

    struct Glyph {
        std::string text;
        // In 64ths of a pixel, so 640 is ten pixels.
        int advance;
    };
    std::vector<Glyph> shape(const std::string& utf8) const {
        hb_buffer_t* buffer = hb_buffer_create();
        hb_buffer_add_utf8(buffer, utf8.c_str(), -1, 0, -1);
        hb_buffer_guess_segment_properties(buffer);
        const hb_feature_t kerning{HB_TAG('k', 'e', 'r', 'n'), 1, HB_FEATURE_GLOBAL_START,
                                   HB_FEATURE_GLOBAL_END};
        hb_shape(font, buffer, &kerning, 1);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        std::vector<Glyph> glyphs;
        for (unsigned i = 0; i < count; ++i) {
            // A cluster is the byte offset where a glyph's text starts, and the text runs up to
            // the next glyph's cluster. Two glyphs for "AV" have clusters 0 and 1; a single
            // ligature for "fi" has cluster 0 and takes both bytes.
            const unsigned end = i + 1 < count ? infos[i + 1].cluster : utf8.size();
            glyphs.push_back(
                {utf8.substr(infos[i].cluster, end - infos[i].cluster), positions[i].x_advance});
        }
        hb_buffer_destroy(buffer);
        return glyphs;
    }

private:
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* font = nullptr;
};

// Decodes the first UTF-8 sequence, which must be well formed. E3 81 82 gives 3 << 12 | 1 << 6 |
// 2, or 0x3042.
char32_t firstLetter(const std::string& utf8) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
    if (byte(0) < 0x80) return byte(0);
    if (byte(0) < 0xE0) return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    if (byte(0) < 0xF0)
        return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) |
           (byte(3) & 0x3F);
}

// How many rows lower a glyph stands in `withFollower` than in `alone`: the first drawn
// column of `alone`, found again. The follower has made the line taller above.
int rowsLower(const platform::AlphaMask& alone, const platform::AlphaMask& withFollower) {
    for (int x = 0; x < alone.width && x < withFollower.width; ++x) {
        bool drawn = false;
        for (int y = 0; y < alone.height; ++y) drawn |= alone.alpha[y * alone.width + x] != 0;
        if (!drawn) continue;
        // Slides the column down row by row, with empty rows expected outside it. A column of 0,
        // 255, 255 is found in 0, 0, 0, 255, 255 at 2.
        for (int lower = 0; lower + alone.height <= withFollower.height; ++lower) {
            bool same = true;
            for (int y = 0; y < withFollower.height && same; ++y) {
                const int from = y - lower;
                const int expected =
                    from >= 0 && from < alone.height ? alone.alpha[from * alone.width + x] : 0;
                same = withFollower.alpha[y * withFollower.width + x] == expected;
            }
            if (same) return lower;
        }
        return 0;
    }
    return 0;
}

// A capital that stands within the line's top, to find how far another glyph reaches above.
constexpr const char* reference = "H";

}  // namespace

std::vector<TextLineEntry> glyphEntries(SdlTextRasteriser& rasteriser,
                                        const platform::FontRequest& font,
                                        SdlTextRasteriser::LineFace face,
                                        const std::vector<std::string>& letters) {
    const std::optional<platform::FontChoice> file = rasteriser.fileOf(font, face);
    if (!file) return {};
    const Shaper shaper(*file, font.size);
    if (!shaper.ready()) return {};
    const std::optional<platform::TextLineMasks> alone =
        rasteriser.rasteriseIn(font, reference, face);
    if (!alone) return {};
    // The outline reaches equally far above and below the fill: heights of 34 and 30 give 2.
    const int outlineWidth = alone->outline ? (alone->outline->height - alone->fill.height) / 2 : 0;
    std::map<std::string, TextLineEntry> glyphs;
    // Draws the text alone for its masks and after the reference for its height in the line; if
    // either fails, nothing is stored.
    const auto addGlyph = [&](const std::string& text, int advance) {
        std::optional<platform::TextLineMasks> masks = rasteriser.rasteriseIn(font, text, face);
        const std::optional<platform::TextLineMasks> after =
            rasteriser.rasteriseIn(font, reference + text, face);
        if (!masks || !after) return false;
        // A ligature stands where its first letter would.
        const auto [fillPen, outlinePen] = rasteriser.penColumns(font, firstLetter(text), face);
        GlyphPlacing placing{face == SdlTextRasteriser::LineFace::latin,
                             advance,
                             fillPen,
                             outlinePen,
                             rowsLower(alone->fill, after->fill),
                             outlineWidth + (alone->outline && after->outline
                                                 ? rowsLower(*alone->outline, *after->outline)
                                                 : 0),
                             {}};
        glyphs[text] = TextLineEntry{font, text, std::move(*masks), std::move(placing)};
        return true;
    };
    // One letter that takes several glyphs or cannot be drawn empties the whole result, so the
    // caller gets no partial set.
    for (const std::string& letter : letters) {
        const auto shaped = shaper.shape(letter);
        if (shaped.size() != 1 || !addGlyph(letter, shaped[0].advance)) return {};
    }
    // Ligatures of two letters, and of three ("ffi").
    std::vector<std::string> ligatures;
    for (const std::string& first : letters) {
        for (const std::string& second : letters) {
            const auto shaped = shaper.shape(first + second);
            if (shaped.size() == 1 && addGlyph(first + second, shaped[0].advance))
                ligatures.push_back(first + second);
        }
    }
    // A three-letter ligature is found only if its first two letters already form one: "ffi" needs
    // "ff".
    for (const std::string& ligature : ligatures) {
        for (const std::string& letter : letters) {
            const auto shaped = shaper.shape(ligature + letter);
            if (shaped.size() == 1) addGlyph(ligature + letter, shaped[0].advance);
        }
    }
    // Kerning between two glyphs.
    for (auto& [text, entry] : glyphs) {
        for (const auto& [next, unused] : glyphs) {
            const auto shaped = shaper.shape(text + next);
            // The first glyph must still cover exactly `text`: if "f" and "fi" shape as "ff" and
            // "i", that is no kerning of "f". An advance of 640 alone and 600 before the next
            // glyph is stored as -40.
            if (shaped.size() == 2 && shaped[0].text == text &&
                shaped[0].advance != entry.glyph->advance)
                entry.glyph->kerning.emplace_back(next, shaped[0].advance - entry.glyph->advance);
        }
    }
    std::vector<TextLineEntry> entries;
    for (auto& [text, entry] : glyphs) entries.push_back(std::move(entry));
    return entries;
}
