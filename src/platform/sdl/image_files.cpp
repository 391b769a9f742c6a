/*
 * Finds an image's size by decoding the whole file with SDL_image, then drops the pixels.
 */
#include "platform/image_files.h"

#include <SDL_image.h>

namespace platform {

std::optional<ImageSize> decodedImageSize(const std::string& file) {
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (surface == nullptr) return std::nullopt;
    const ImageSize size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
}

}  // namespace platform
