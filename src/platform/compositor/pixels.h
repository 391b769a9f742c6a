#pragma once
// Pictures as the compositor keeps them: 32-bit pixels 0xAARRGGBB row by row, and the
// alpha masks of text lines.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct PixelImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // width * height, 0xAARRGGBB

    PixelImage() = default;
    PixelImage(int width, int height, std::uint32_t fill = 0)
        : width(width),
          height(height),
          pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const std::uint32_t* row(int y) const { return &pixels[static_cast<std::size_t>(y) * width]; }
};

struct AlphaMask {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;  // width * height coverage, 255 fully covered
};

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

}  // namespace platform
