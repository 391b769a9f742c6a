/*
 * Decodes image files into 32-bit pixels and renders lines of text into alpha masks. For text,
 * facesFor turns a font request into a set of opened faces, cached by request; faceOf picks the
 * face a line is drawn in, and rasteriseIn renders the fill and the outline with it. fileOf and
 * penColumns answer from the same cached set, so they agree with what is drawn. Each of these
 * calls may open fonts on first use.
 */
#include "platform/sdl/picture_sources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/sdl/fonts.h"

namespace platform {
namespace {

// The default face's size, as the game's plain text has it.
constexpr int defaultFontSize = 16;

// The surface's pixels as 0xAARRGGBB; none when it cannot be converted.
std::optional<PixelImage> pixelsOf(SDL_Surface* surface) {
    // Whatever the source format, palettes included, the copy has four bytes a pixel, which the
    // row copy below relies on.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr) return std::nullopt;
    PixelImage image(argb->w, argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // The pitch is in bytes and may exceed four times the width, so each row is found through
        // it and the padding is left behind.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          static_cast<ptrdiff_t>(y) * argb->pitch);
        std::copy(row, row + argb->w, &image.at(0, y));
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return image;
}

// The text is drawn in white with its coverage in the alpha channel, so the top byte of each pixel
// is all that is kept: 0x80FFFFFF gives 0x80. A null face gives no mask, which lets callers pass
// an outline face that was not opened.
std::optional<AlphaMask> renderMask(TTF_Font* face, const std::string& utf8) {
    if (face == nullptr) return std::nullopt;
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(face, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) return std::nullopt;
    const std::optional<PixelImage> pixels = pixelsOf(rendered);
    SDL_FreeSurface(rendered);
    if (!pixels) return std::nullopt;
    AlphaMask mask{pixels->width, pixels->height, {}};
    mask.alpha.reserve(pixels->pixels.size());
    for (std::uint32_t pixel : pixels->pixels)
        mask.alpha.push_back(static_cast<std::uint8_t>(pixel >> 24));
    return mask;
}

}  // namespace

std::optional<PixelImage> SdlImageDecoder::decode(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr) return std::nullopt;
    std::optional<PixelImage> image = pixelsOf(loaded);
    SDL_FreeSurface(loaded);
    return image;
}

struct SdlTextRasteriser::Faces {
    TTF_Font* fill = nullptr;
    TTF_Font* outline = nullptr;  // same face with a one-pixel outline, or null
    // Lines of Latin letters only, when the face is thickened by hand: the thickening
    // closes the narrow half-width letters ("m" a solid block), and the rounded face
    // draws "l" as "I". They go in the desktop's sans face, in its own weight.
    TTF_Font* latinFill = nullptr;
    TTF_Font* latinOutline = nullptr;
    FontChoice file, latinFile;
    // Closes whichever faces were opened, so a set given up halfway leaks nothing.
    ~Faces() {
        for (TTF_Font* face : {fill, outline, latinFill, latinOutline})
            if (face != nullptr) TTF_CloseFont(face);
    }
};

SdlTextRasteriser::SdlTextRasteriser() : started(TTF_Init() == 0) {}

SdlTextRasteriser::~SdlTextRasteriser() {
    // The faces must close before TTF_Quit; left to the member's own destruction, they would close
    // after it.
    fonts.clear();
    if (started) TTF_Quit();
}

SdlTextRasteriser::Faces* SdlTextRasteriser::facesFor(const FontRequest& font) {
    auto found = fonts.find(font);
    if (found != fonts.end()) return found->second.get();
    // The entry is made before anything can fail. On an early return it stays null, and the next
    // request for this font finds that null instead of trying again.
    std::unique_ptr<Faces>& faces = fonts[font];
    if (!started) return nullptr;
    // The default font takes its size from the constant and has no outline or Latin faces; the
    // request's other fields are not looked at.
    if (font.isDefault) {
        const FontChoice choice = chooseFont("", false);
        if (choice.file.empty()) return nullptr;
        TTF_Font* face = TTF_OpenFontIndex(choice.file.c_str(), defaultFontSize, choice.index);
        if (face == nullptr) return nullptr;
        faces = std::make_unique<Faces>();
        faces->fill = face;
        return faces.get();
    }
    const FontChoice choice = chooseFont(font.face, font.bold);
    if (choice.file.empty() || font.size <= 0) return nullptr;
    auto made = std::make_unique<Faces>();
    // Style and outline are settings of an opened TTF_Font, so the plain and the outlined variant
    // are each opened on their own.
    const auto open = [&](const FontChoice& from, bool thickened, bool outlined) {
        TTF_Font* face = TTF_OpenFontIndex(from.file.c_str(), font.size, from.index);
        if (face == nullptr) return face;
        if (thickened) TTF_SetFontStyle(face, TTF_STYLE_BOLD);
        if (outlined) TTF_SetFontOutline(face, 1);
        return face;
    };
    made->file = choice;
    made->fill = open(choice, choice.synthesiseBold, false);
    // Only the fill is required. The faces opened after it may be null, and the set is still kept.
    if (made->fill == nullptr) return nullptr;
    if (font.outline) made->outline = open(choice, choice.synthesiseBold, true);
    if (choice.synthesiseBold) {
        // The desktop's own sans face, in a weight of its own: never thickened by hand.
        const FontChoice latin = chooseFont("", font.bold);
        made->latinFile = latin;
        made->latinFill = open(latin, false, false);
        if (font.outline && made->latinFill != nullptr)
            made->latinOutline = open(latin, false, true);
    }
    faces = std::move(made);
    return faces.get();
}

std::optional<TextLineMasks> SdlTextRasteriser::rasterise(const FontRequest& font,
                                                          const std::string& utf8) {
    return rasteriseIn(font, utf8, faceOf(font, utf8));
}

SdlTextRasteriser::LineFace SdlTextRasteriser::faceOf(const FontRequest& font,
                                                      const std::string& utf8) {
    const Faces* faces = facesFor(font);
    // In UTF-8 each byte of a character outside ASCII is 0x80 or above, so a single kana puts the
    // whole line in the font's own face. Digits, spaces and ASCII punctuation count as Latin here.
    const bool latin = faces != nullptr && faces->latinFill != nullptr &&
                       std::all_of(utf8.begin(), utf8.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return latin ? LineFace::latin : LineFace::own;
}

std::optional<TextLineMasks> SdlTextRasteriser::rasteriseIn(const FontRequest& font,
                                                            const std::string& utf8,
                                                            LineFace face) {
    const Faces* faces = facesFor(font);
    if (faces == nullptr || utf8.empty()) return std::nullopt;
    const bool latin = face == LineFace::latin;
    // The caller may ask for the Latin face directly, without going through faceOf, so its
    // presence is checked again.
    if (latin && faces->latinFill == nullptr) return std::nullopt;
    std::optional<AlphaMask> fill = renderMask(latin ? faces->latinFill : faces->fill, utf8);
    if (!fill) return std::nullopt;
    TextLineMasks masks;
    masks.fill = std::move(*fill);
    // Unlike the fill, an outline that cannot be had does not fail the line.
    masks.outline = renderMask(latin ? faces->latinOutline : faces->outline, utf8);
    // The ascent is the height from the top of the line to its baseline. With 14 for the font's
    // own face and 12 for the Latin one this gives 2, the shift that brings both baselines level.
    if (latin) masks.lower = TTF_FontAscent(faces->fill) - TTF_FontAscent(faces->latinFill);
    return masks;
}

std::optional<FontChoice> SdlTextRasteriser::fileOf(const FontRequest& font, LineFace face) {
    const Faces* faces = facesFor(font);
    if (faces == nullptr || (face == LineFace::latin && faces->latinFill == nullptr))
        return std::nullopt;
    return face == LineFace::latin ? faces->latinFile : faces->file;
}

std::pair<int, int> SdlTextRasteriser::penColumns(const FontRequest& font, char32_t character,
                                                  LineFace face) {
    const Faces* faces = facesFor(font);
    if (faces == nullptr) return {0, 0};
    // Without a Latin face this falls back to the font's own, where rasteriseIn and fileOf give
    // nothing.
    const bool latin = face == LineFace::latin && faces->latinFill != nullptr;
    // As SDL_ttf lays out a line: the pen starts right of a glyph's part left of it, and
    // right of the outline.
    const auto column = [&](TTF_Font* face) {
        int left = 0;
        if (face == nullptr ||
            TTF_GlyphMetrics32(face, character, &left, nullptr, nullptr, nullptr, nullptr) != 0)
            return 0;
        // A glyph reaching 2 pixels left of the pen with a 1-pixel outline gives column 3; one
        // starting right of the pen gives just the outline's 1.
        return std::max(0, -left) + TTF_GetFontOutline(face);
    };
    return {column(latin ? faces->latinFill : faces->fill),
            column(latin ? faces->latinOutline : faces->outline)};
}

}  // namespace platform
