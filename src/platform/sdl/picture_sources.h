#pragma once
// What the compositor asks of the machine on the desktop: images decoded by SDL_image
// and lines of text rasterised by SDL_ttf into alpha masks.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/compositor/compositor.h"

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

private:
    struct Faces;
    Faces* facesFor(const FontRequest& font);

    bool started = false;
    std::map<FontRequest, std::unique_ptr<Faces>> fonts;  // null when it cannot be had
};

}  // namespace platform
