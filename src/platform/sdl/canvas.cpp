/*
 * Draws rectangles, circles, pictures and text through one SDL_Renderer, and decodes image files
 * into the textures that pictures hold. An ImageFile keeps its decoded pixels, scans the alpha of
 * a requested part and hands back a Picture sharing one of two whole-image textures, or none. For
 * text, drawText resolves a font handle with fontFor, renders the line with renderLine and keeps
 * the texture in textCache, under a key that begins with the handle. Releasing a font therefore
 * has to drop its lines as well. SDL destroys a renderer's textures along with it, so the renderer
 * must outlive the Canvas and the pictures.
 */
#include "platform/sdl/canvas.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "platform/handle_slots.h"
#include "platform/rules/circle_spans.h"
#include "platform/text.h"

namespace platform {
namespace {

SDL_Color colourOf(Colour colour) {
    return SDL_Color{static_cast<Uint8>((colour >> 16) & 0xFF),
                     static_cast<Uint8>((colour >> 8) & 0xFF), static_cast<Uint8>(colour & 0xFF),
                     255};
}

void setDrawColour(SDL_Renderer* renderer, Colour colour) {
    const SDL_Color c = colourOf(colour);
    // The blend mode is renderer state shared by later fills, so it is set together with the
    // colour: shapes overwrite what lies beneath them.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
}

// The key colour becomes see-through; done by hand on 32-bit pixels so that a PNG's own
// alpha and the key combine the same way whatever the file's pixel format.
void keyOut(SDL_Surface* surface, Colour key) {
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        // The pitch is in bytes and may include padding at the end of a row, so the step is taken
        // on a byte pointer before the cast to pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                              static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            // Alpha is left out of the comparison, so a half-transparent pixel 0x80FF00FF still
            // matches the key 0xFF00FF. The key must come in with its top byte clear, or nothing
            // would match.
            if ((row[x] & 0x00FFFFFF) == key) row[x] = 0;
        }
    }
    SDL_UnlockSurface(surface);
}

// A bound on the number of cached lines, not on their bytes. On reaching it drawText empties the
// whole cache instead of looking for the oldest line.
constexpr size_t textCacheLimit = 256;

}  // namespace

Canvas::Canvas(SDL_Renderer* renderer) : target(renderer) {}

Canvas::~Canvas() {
    dropTextCache();
    // Released fonts leave null slots behind, hence the test.
    for (auto& font : fonts) {
        if (font) closeFont(*font);
    }
    if (defaultFont) closeFont(*defaultFont);
}

ImageFile::ImageFile(SDL_Renderer* renderer, const std::string& file, std::optional<Colour> key,
                     Uint32 drawnInto)
    : renderer(renderer), drawnInto(drawnInto) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr) return;
    // With one fixed 32-bit layout, keyOut and cover can read alpha from the top byte. A failed
    // conversion leaves `pixels` null, which loaded() reports like a failed decode.
    pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (pixels != nullptr && key) keyOut(pixels, *key & 0x00FFFFFF);
}

ImageFile::~ImageFile() {
    if (pixels != nullptr) SDL_FreeSurface(pixels);
}

std::optional<Picture> ImageFile::picture(const SDL_Rect& area) {
    const Cover covers = cover(area);
    // A see-through part counts as success with a null texture, which the draw calls skip; nullopt
    // is kept for a texture that could not be made.
    if (covers == Cover::nothing) return Picture{nullptr, area};
    const SharedTexture& made = texture(covers == Cover::partly);
    if (!made) return std::nullopt;
    return Picture{made, area};
}

// What the part inside the image covers (a part outside it is drawn nowhere).
ImageFile::Cover ImageFile::cover(const SDL_Rect& area) const {
    const SDL_Rect whole{0, 0, width(), height()};
    SDL_Rect inside;
    // An image that failed to load has size 0 x 0, so the intersection is empty and the null
    // `pixels` is not touched below.
    if (!SDL_IntersectRect(&area, &whole, &inside)) return Cover::nothing;
    bool seeThrough = false, opaque = false;
    for (int y = inside.y; y < inside.y + inside.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(pixels->pixels) + static_cast<ptrdiff_t>(y) * pixels->pitch);
        for (int x = inside.x; x < inside.x + inside.w; ++x) {
            const Uint32 alpha = row[x] >> 24;
            seeThrough = seeThrough || alpha == 0;
            opaque = opaque || alpha == 0xFF;
            // One in-between alpha settles the answer, so the scan stops early. Otherwise the two
            // flags decide: alphas 255, 255 give wholly, 0, 0 give nothing, and 0, 255 give
            // partly, since a plain copy would paint the see-through pixels too.
            if (alpha != 0 && alpha != 0xFF) return Cover::partly;
        }
    }
    if (seeThrough && opaque) return Cover::partly;
    return opaque ? Cover::wholly : Cover::nothing;
}

const SharedTexture& ImageFile::texture(bool blended) {
    // A reference to the member slot, so that the assignment below fills it for later parts. A
    // failed attempt leaves the slot empty and the next call tries again.
    SharedTexture& made = blended ? blendedTexture : copiedTexture;
    if (made || pixels == nullptr) return made;
    SDL_Texture* texture = nullptr;
    if (blended) {
        texture = SDL_CreateTextureFromSurface(renderer, pixels);
    } else if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(pixels, drawnInto, 0)) {
        texture = SDL_CreateTexture(renderer, drawnInto, SDL_TEXTUREACCESS_STATIC, converted->w,
                                    converted->h);
        // A texture whose upload failed holds undefined pixels, so it is destroyed and treated as
        // not made.
        if (texture != nullptr &&
            SDL_UpdateTexture(texture, nullptr, converted->pixels, converted->pitch) != 0) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
        SDL_FreeSurface(converted);
    }
    if (texture == nullptr) return made;
    SDL_SetTextureBlendMode(texture, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    made = SharedTexture(texture, SDL_DestroyTexture);
    return made;
}

void Canvas::fillRect(int x1, int y1, int x2, int y2, Colour colour) {
    // The corners may come in either order, and the right and bottom edges are exclusive: (10, 5)
    // to (4, 8) becomes x 4, y 5, width 6, height 3. Equal coordinates on an axis draw nothing.
    const SDL_Rect rect{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
    if (rect.w == 0 || rect.h == 0) return;
    setDrawColour(target, colour);
    SDL_RenderFillRect(target, &rect);
}

void Canvas::drawPicture(const Picture& picture, int x, int y) {
    if (!picture.texture) return;
    const SDL_Rect to{x, y, picture.area.w, picture.area.h};
    SDL_RenderCopy(target, picture.texture.get(), &picture.area, &to);
}

void Canvas::drawPictureOnQuad(const Picture& picture, const int xs[4], const int ys[4]) {
    if (!picture.texture) return;
    int width = 0, height = 0;
    SDL_QueryTexture(picture.texture.get(), nullptr, nullptr, &width, &height);
    if (width == 0 || height == 0) return;
    // SDL_RenderGeometry takes texture coordinates as fractions of the whole texture: a cell at x
    // 64, 64 wide, in a texture 256 wide runs from 0.25 to 0.5.
    const float u0 = static_cast<float>(picture.area.x) / width;
    const float v0 = static_cast<float>(picture.area.y) / height;
    const float u1 = static_cast<float>(picture.area.x + picture.area.w) / width;
    const float v1 = static_cast<float>(picture.area.y + picture.area.h) / height;
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = SDL_FPoint{static_cast<float>(xs[i]), static_cast<float>(ys[i])};
        // Vertex colours multiply the texture's, so opaque white leaves the picture as it is.
        vertices[i].color = SDL_Color{255, 255, 255, 255};
        vertices[i].tex_coord = SDL_FPoint{us[i], vs[i]};
    }
    // Corners 0..3 are tl, tr, br, bl: triangles (tl, tr, bl) and (tr, bl, br).
    const int indices[6] = {0, 1, 3, 1, 3, 2};
    SDL_RenderGeometry(target, picture.texture.get(), vertices, 4, indices, 6);
}

void Canvas::drawPictureCentred(const Picture& picture, int x, int y) {
    // Halves round down: a picture 33 wide centred on x 100 starts at 84 and ends at 116, while
    // one 32 wide ends at 115.
    drawPicture(picture, x - picture.area.w / 2, y - picture.area.h / 2);
}

void Canvas::drawCircle(int x, int y, int radius, Colour colour, bool filled) {
    std::vector<SDL_Rect> rects;
    // Each span becomes a rectangle one pixel high, and all of them go to SDL in a single call.
    for (const Span& span : circleSpans(x, y, radius, filled))
        rects.push_back(SDL_Rect{span.x, span.y, span.width, 1});
    if (rects.empty()) return;
    setDrawColour(target, colour);
    SDL_RenderFillRects(target, rects.data(), static_cast<int>(rects.size()));
}

// Returns the slot index as the handle. The failure value -1 is also the handle of the default
// face, so a caller that wants no text on failure must test for it before drawing.
int Canvas::createFont(const std::string& utf8Family, int size, bool bold, bool outline) {
    const FontChoice choice = chooseFont(utf8Family, bold);
    if (choice.file.empty() || size <= 0) return -1;
    auto font = std::make_unique<Font>();
    // Style and outline are settings of an open TTF_Font, so fill and outline are opened
    // separately from the same file instead of being switched for each line.
    const auto open = [&](bool thickened, bool outlined) {
        TTF_Font* face = TTF_OpenFontIndex(choice.file.c_str(), size, choice.index);
        if (face == nullptr) return face;
        if (thickened) TTF_SetFontStyle(face, TTF_STYLE_BOLD);
        if (outlined) TTF_SetFontOutline(face, 1);
        return face;
    };
    font->fill = open(choice.synthesiseBold, false);
    if (font->fill == nullptr) return -1;
    // A missing fill face fails the whole font, but a missing outline face does not: renderLine
    // then draws the text without its outline.
    if (outline) font->outline = open(choice.synthesiseBold, true);
    if (choice.synthesiseBold) {
        // The desktop's own sans face, in a weight of its own: never thickened by hand.
        const FontChoice latin = chooseFont("", bold);
        const auto openLatin = [&](bool outlined) {
            TTF_Font* face = TTF_OpenFontIndex(latin.file.c_str(), size, latin.index);
            if (face != nullptr && outlined) TTF_SetFontOutline(face, 1);
            return face;
        };
        font->latinFill = openLatin(false);
        if (outline && font->latinFill != nullptr) font->latinOutline = openLatin(true);
    }
    return storeInFreeSlot(fonts, std::move(font));
}

void Canvas::closeFont(Font& font) {
    for (TTF_Font* face : {font.fill, font.outline, font.latinFill, font.latinOutline}) {
        if (face != nullptr) TTF_CloseFont(face);
    }
    font = Font{};
}

void Canvas::releaseFont(int font) {
    // Handle -1 falls out here, so the default face stays open until the Canvas is destroyed.
    // Releasing the same slot twice does nothing the second time.
    if (font < 0 || font >= static_cast<int>(fonts.size()) || !fonts[font]) return;
    // The slot may be reused by the next font: its cached lines must not outlive it.
    dropTextCacheOf(font);
    closeFont(*fonts[font]);
    fonts[font].reset();
}

Canvas::Font* Canvas::fontFor(int font) {
    if (font == -1) {
        // The attempt is remembered even when it fails, so that a machine without a suitable font
        // does not search for one again at each line drawn.
        if (!defaultFontTried) {
            defaultFontTried = true;
            const FontChoice choice = chooseFont("", false);
            if (!choice.file.empty()) {
                if (TTF_Font* face = TTF_OpenFontIndex(choice.file.c_str(), 16, choice.index)) {
                    defaultFont = std::make_unique<Font>();
                    defaultFont->fill = face;
                }
            }
        }
        return defaultFont.get();
    }
    if (font < 0 || font >= static_cast<int>(fonts.size())) return nullptr;
    return fonts[font].get();
}

Canvas::TextLine Canvas::renderLine(const Font& font, const std::string& utf8, Colour colour) {
    TextLine line;
    // Bytes of multi-byte UTF-8 characters are all 0x80 or above, so a single Japanese character
    // sends the whole line to the main face; lines are not split between faces.
    const bool latin = font.latinFill != nullptr &&
                       std::all_of(utf8.begin(), utf8.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    TTF_Font* fillFace = latin ? font.latinFill : font.fill;
    TTF_Font* outlineFace = latin ? font.latinOutline : font.outline;
    // With an ascent of 20 in the main face and 17 in the Latin one, the line is drawn 3 pixels
    // lower, and both share a baseline.
    if (latin) line.lower = TTF_FontAscent(font.fill) - TTF_FontAscent(font.latinFill);
    SDL_Surface* fill = TTF_RenderUTF8_Blended(fillFace, utf8.c_str(), colourOf(colour));
    if (fill == nullptr) return line;
    SDL_Surface* result = fill;
    if (outlineFace != nullptr) {
        SDL_Surface* outline =
            TTF_RenderUTF8_Blended(outlineFace, utf8.c_str(), SDL_Color{0, 0, 0, 255});
        if (outline != nullptr) {
            // Outlined glyphs come out shifted by the outline width: the fill goes at (1, 1).
            SDL_Rect at{1, 1, fill->w, fill->h};
            // Blending lets the soft edges of the fill mix with the black beneath; a plain copy
            // would replace the outline with see-through pixels.
            SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(fill, nullptr, outline, &at);
            SDL_FreeSurface(fill);
            result = outline;
            line.offset = 1;
        }
    }
    line.texture = SDL_CreateTextureFromSurface(target, result);
    line.width = result->w;
    line.height = result->h;
    SDL_FreeSurface(result);
    if (line.texture != nullptr) SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    return line;
}

void Canvas::drawText(int x, int y, std::string_view text, bool shiftJis, Colour colour, int font) {
    if (text.empty()) return;
    Font* face = fontFor(font);
    if (face == nullptr) return;
    // The key is raw bytes: handle, colour, encoding flag, then the text. The handle must stay
    // first, because dropTextCacheOf reads it back from there. The flag is needed since the same
    // bytes can decode to different text in the two encodings.
    std::string key(sizeof font + sizeof colour + 1, '\0');
    std::memcpy(key.data(), &font, sizeof font);
    std::memcpy(key.data() + sizeof font, &colour, sizeof colour);
    key[sizeof font + sizeof colour] = shiftJis ? 1 : 0;
    key.append(text);
    auto found = textCache.find(key);
    if (found == textCache.end()) {
        if (textCache.size() >= textCacheLimit) dropTextCache();
        const std::string utf8 = shiftJis ? shiftJisToUtf8(text) : std::string(text);
        // A line that failed to render is stored too, with a null texture, and is not tried again
        // until it is dropped from the cache.
        found = textCache.emplace(std::move(key), renderLine(*face, utf8, colour)).first;
    }
    const TextLine& line = found->second;
    if (line.texture == nullptr) return;
    // With an outline and x 50 the texture goes at 49; the fill sits one pixel inside it and so
    // lands on 50, as it would without an outline.
    const SDL_Rect to{x - line.offset, y - line.offset + line.lower, line.width, line.height};
    SDL_RenderCopy(target, line.texture, nullptr, &to);
}

void Canvas::dropTextCache() {
    for (auto& [key, line] : textCache) {
        if (line.texture != nullptr) SDL_DestroyTexture(line.texture);
    }
    textCache.clear();
}

void Canvas::dropTextCacheOf(int font) {
    for (auto it = textCache.begin(); it != textCache.end();) {
        int owner = 0;
        std::memcpy(&owner, it->first.data(), sizeof owner);
        if (owner == font) {
            if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
            // erase returns the next entry, so the iterator advances here or in the else branch,
            // not in both.
            it = textCache.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
