#pragma once
// Drawing over one SDL_Renderer, shared by the window back-end and the off-screen
// screenshot path so that both draw by the same rules.

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/platform.h"
#include "platform/rules/text_style.h"
#include "platform/sdl/fonts.h"

namespace platform {

using SharedTexture = std::shared_ptr<SDL_Texture>;

// A drawable image: a texture and the square of it that the image covers (a sheet's
// cells share one texture); no texture when every pixel of it is see-through.
struct Picture {
    SharedTexture texture;
    SDL_Rect area{};
};

// A decoded image file, the key colour made see-through, and the pictures of its parts.
// In software a blend costs several times a copy, and nothing at all is cheaper still, so
// each part is given the texture that draws its pixels the cheapest way: none when all of
// it is see-through, one copied without blending when none of it is, else one blended.
class ImageFile {
public:
    // `file` is a UTF-8 path; loaded() is false when it cannot be decoded. The copied
    // texture is kept in `drawnInto`, the pixel format of what it is drawn into, so that
    // drawing it copies whole rows.
    ImageFile(SDL_Renderer* renderer, const std::string& file, std::optional<Colour> key,
              Uint32 drawnInto);
    ~ImageFile();
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;

    bool loaded() const { return pixels != nullptr; }
    int width() const { return pixels != nullptr ? pixels->w : 0; }
    int height() const { return pixels != nullptr ? pixels->h : 0; }
    // The picture of a part (textures are made on first need and shared); none when the
    // texture it needs cannot be made.
    std::optional<Picture> picture(const SDL_Rect& area);

private:
    enum class Cover { nothing, partly, wholly };
    Cover cover(const SDL_Rect& area) const;
    const SharedTexture& texture(bool blended);

    SDL_Renderer* renderer;
    Uint32 drawnInto;
    SDL_Surface* pixels = nullptr;  // 32-bit ARGB
    SharedTexture blendedTexture, copiedTexture;
};

// TTF_Init must have been called by the owner before fonts are made.
class Canvas {
public:
    explicit Canvas(SDL_Renderer* renderer);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    SDL_Renderer* renderer() const { return target; }

    void fillRect(int x1, int y1, int x2, int y2, Colour colour);
    void drawPicture(const Picture& picture, int x, int y);
    // Corners top-left, top-right, bottom-right, bottom-left.
    void drawPictureOnQuad(const Picture& picture, const int xs[4], const int ys[4]);
    void drawPictureCentred(const Picture& picture, int x, int y);
    void drawCircle(int x, int y, int radius, Colour colour, bool filled);

    // Fonts: handle -1 is the default face, opened on first use. -1 when no font file.
    int createFont(const std::string& utf8Family, int size, bool bold, bool outline);
    void releaseFont(int font);
    // `text` is Shift-JIS when `shiftJis`, else UTF-8. Rendered lines are cached.
    void drawText(int x, int y, std::string_view text, bool shiftJis, Colour colour, int font);
    size_t cachedTextLines() const { return textCache.size(); }

private:
    struct Font {
        TTF_Font* fill = nullptr;
        TTF_Font* outline = nullptr;  // same face with a one-pixel outline, or null
        // Lines of Latin letters only, when the face is thickened by hand: the thickening
        // closes the narrow half-width letters ("m" a solid block), and the rounded face
        // draws "l" as "I". They go in the desktop's sans face, in its own weight.
        TTF_Font* latinFill = nullptr;
        TTF_Font* latinOutline = nullptr;
    };
    static void closeFont(Font& font);
    struct TextLine {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int offset = 0;  // the outline reaches this far left of and above the glyphs
        int lower = 0;   // drawn this far lower, so that another face keeps the baseline
    };
    Font* fontFor(int font);
    TextLine renderLine(const Font& font, const std::string& utf8, Colour colour);
    void dropTextCache();
    void dropTextCacheOf(int font);

    SDL_Renderer* target;
    std::vector<std::unique_ptr<Font>> fonts;
    std::unique_ptr<Font> defaultFont;
    bool defaultFontTried = false;
    std::unordered_map<std::string, TextLine> textCache;
};

}  // namespace platform
