#pragma once
// What the compositor asks of the machine on the desktop: images decoded by SDL_image
// and lines of text rasterised by SDL_ttf into alpha masks.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/compositor/compositor.h"
#include "platform/sdl/fonts.h"

namespace platform {

class SdlImageDecoder : public ImageDecoder {
public:
    std::optional<PixelImage> decode(const std::string& file) override;
};

// Opens SDL_ttf for as long as it lives; faces are opened on first need and kept.
class SdlTextRasteriser : public TextRasteriser {
public:
    SdlTextRasteriser();
    ~SdlTextRasteriser() override;
    SdlTextRasteriser(const SdlTextRasteriser&) = delete;
    SdlTextRasteriser& operator=(const SdlTextRasteriser&) = delete;
    // False when SDL_ttf could not start: no text is drawn.
    bool ready() const { return started; }

    std::optional<TextLineMasks> rasterise(const FontRequest& font,
                                           const std::string& utf8) override;

    // The faces a font draws in: its own, and for a line of Latin letters only, when the
    // font is thickened by hand, the desktop's sans face.
    enum class LineFace { own, latin };
    // The face a line is drawn in.
    LineFace faceOf(const FontRequest& font, const std::string& utf8);
    // The line drawn in `face` whatever letters it holds, and the face's file: the pieces
    // of lines the browser puts together from glyphs. None when the font lacks the face.
    std::optional<TextLineMasks> rasteriseIn(const FontRequest& font, const std::string& utf8,
                                             LineFace face);
    std::optional<FontChoice> fileOf(const FontRequest& font, LineFace face);
    // The column of the pen in the picture of `character` alone, of its fill and of its
    // outline (the glyph may reach left of the pen).
    std::pair<int, int> penColumns(const FontRequest& font, char32_t character, LineFace face);

private:
    struct Faces;
    Faces* facesFor(const FontRequest& font);

    bool started = false;
    std::map<FontRequest, std::unique_ptr<Faces>> fonts;  // null when it cannot be had
};

}  // namespace platform
