/*
 * Composes draw lists onto one lasting picture and marks it changed, which tells the back-end to
 * show it again. The pause's view is built apart, leaving picture and mark alone.
 */
#include "platform/compositor/back_buffer.h"

#include <algorithm>
#include <cstdint>

#include "platform/compositor/blending.h"
#include "platform/rules/display.h"

namespace platform {
namespace {

constexpr std::uint32_t opaqueBlack = 0xFF000000;
// How dark the frozen game is under the pause's screen.
constexpr int pausedDarkness = 150;

}  // namespace

BackBuffer::BackBuffer(ImageDecoder& images, TextRasteriser& text)
    : compositor(images, text), pixels(backBufferWidth, backBufferHeight, opaqueBlack) {}

void BackBuffer::draw(const std::vector<DrawOp>& draws) {
    // An empty list must not mark an unchanged picture for showing.
    if (draws.empty()) return;
    compositor.draw(draws, pixels);
    changedSinceShown = true;
}

std::optional<ImageSize> BackBuffer::openImage(const std::string& file, std::optional<Colour> key) {
    const PixelImage* image = compositor.image(file, key);
    if (image == nullptr) return std::nullopt;
    return ImageSize{image->width, image->height};
}

void BackBuffer::clear() {
    std::fill(pixels.pixels.begin(), pixels.pixels.end(), opaqueBlack);
    changedSinceShown = true;
}

PixelImage BackBuffer::withScreenAbove(const std::vector<DrawOp>& draws) {
    // A copy, or each call would dim the game further: at 150, white falls to 255 * 105 / 255 =
    // 105.
    PixelImage above = pixels;
    darken(above, pausedDarkness);
    compositor.draw(draws, above);
    return above;
}

}  // namespace platform
