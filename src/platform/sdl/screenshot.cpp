// Pictures of a recorded frame outside any window: the compositor's picture, written as a
// PNG by SDL_image.
#include <SDL.h>
#include <SDL_image.h>

#include "platform/compositor/compositor.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/picture_sources.h"

namespace platform {
namespace {

// The decoder and the rasteriser are declared first because the compositor is built on both, and
// locals are destroyed in reverse order, so they outlive it.
PixelImage composeDraws(const std::vector<DrawOp>& draws, int width, int height) {
    SdlImageDecoder images;
    SdlTextRasteriser text;
    Compositor compositor(images, text);
    return compositor.picture(draws, width, height);
}

}  // namespace

bool renderDrawsToPng(const std::vector<DrawOp>& draws, const std::string& path, std::string& error,
                      int width, int height) {
    PixelImage picture = composeDraws(draws, width, height);
    // The surface borrows the picture's pixels instead of copying them, so `picture` must stay
    // alive and unchanged in size until the surface is freed. The pitch is in bytes: a row of 640
    // pixels takes 2560.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        picture.pixels.data(), picture.width, picture.height, 32,
        picture.width * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        error = std::string("cannot make the screenshot's picture: ") + SDL_GetError();
        return false;
    }
    const bool written = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!written) error = "cannot write screenshot " + path + ": " + SDL_GetError();
    SDL_FreeSurface(surface);
    return written;
}

std::vector<std::uint32_t> renderDrawsToPixels(const std::vector<DrawOp>& draws) {
    std::vector<std::uint32_t> pixels = composeDraws(draws, 640, 480).pixels;
    // Clears the top byte, which is alpha in ARGB, so 0xFF102030 becomes 0x00102030 and only the
    // colour remains.
    for (std::uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    return pixels;
}

bool japaneseFontInstalled() {
    // A choice with an empty file name counts as no font found.
    return !chooseFont("", false).file.empty();
}

}  // namespace platform
