#pragma once
// What the headless back-end asks of the machine: an image file's size, read by the
// image decoder the build links (SDL_image on the desktop, stb_image in the browser).

#include <optional>
#include <string>

namespace platform {

struct ImageSize {
    int width = 0, height = 0;
};

// The size of the image in `file` once decoded; nullopt when it cannot be decoded.
std::optional<ImageSize> decodedImageSize(const std::string& file);

}  // namespace platform
