// The headless back-end's image sizes where the build has no SDL_image (the browser's):
// decoded as the compositor decodes them.
#include "platform/compositor/stb_image_decoder.h"
#include "platform/image_files.h"

namespace platform {

std::optional<ImageSize> decodedImageSize(const std::string& file) {
    const std::optional<PixelImage> image = StbImageDecoder().decode(file);
    if (!image) return std::nullopt;
    return ImageSize{image->width, image->height};
}

}  // namespace platform
