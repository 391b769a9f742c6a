#pragma once
// The pixel rules every picture is drawn by. The arithmetic is that of SDL 2.26's software
// renderer, whose pictures the game's reference frames are, so that both agree to the bit.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/compositor/pixels.h"
#include "platform/rules/circle_spans.h"

namespace platform {

// One source pixel over one target pixel: none of it when see-through, all of it when
// opaque, else each channel src * a / 256 + dst * (255 - a) / 256, alpha saturating.
std::uint32_t blendPixel(std::uint32_t target, std::uint32_t source);

// The whole picture darkened as by black of opacity `alpha` over it: each channel
// c * (255 - alpha) / 255, and alpha a * (255 - alpha) / 255 + alpha.
void darken(PixelImage& target, int alpha);

// The corners x1,y1 and x2,y2 (either order) span a rectangle without its far edges.
void fillRect(PixelImage& target, int x1, int y1, int x2, int y2, std::uint32_t colour);
void fillSpans(PixelImage& target, const std::vector<Span>& spans, std::uint32_t colour);

// The `part` of `source` blended with its top-left at x, y (clipped to both pictures).
void blendPart(PixelImage& target, const PixelImage& source, const PixelRect& part, int x, int y);

// How a part of an image can be drawn most cheaply; drawn any way, the pixels are the same.
enum class Coverage { nothing, partly, wholly };
Coverage coverageOf(const PixelImage& source, const PixelRect& part);
// blendPart for a part known to be wholly opaque: rows copied.
void copyPart(PixelImage& target, const PixelImage& source, const PixelRect& part, int x, int y);

// The part stretched over the quad with corners (x, y) top-left, top-right,
// bottom-right, bottom-left of the part: two triangles (top-left, top-right,
// bottom-left) then (top-right, bottom-left, bottom-right), each pixel whose centre is
// inside (edges by the top-left rule) taking the nearest texel, blended.
void drawQuad(PixelImage& target, const PixelImage& source, const PixelRect& part,
              const std::array<int, 8>& corners);

}  // namespace platform
