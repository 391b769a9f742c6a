#include "platform/compositor/blending.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <tuple>

namespace platform {
namespace {

std::uint32_t channel(std::uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xFF;
}

// Red and blue are weighed together, 16 bits apart: each product stays below 65536, and
// each channel's sum below 255, so neither reaches into the other.
inline std::uint32_t blendOver(std::uint32_t target, std::uint32_t source) {
    const std::uint32_t a = source >> 24;
    if (a == 0) return target;
    if (a == 255) return source;
    const std::uint32_t rest = 255 - a;
    const std::uint32_t redBlue = ((((source & 0xFF00FF) * a) >> 8) & 0xFF00FF) +
                                  ((((target & 0xFF00FF) * rest) >> 8) & 0xFF00FF);
    const std::uint32_t green =
        ((((source >> 8) & 0xFF) * a) >> 8) + ((((target >> 8) & 0xFF) * rest) >> 8);
    const std::uint32_t alpha = ((a * 255) >> 8) + (((target >> 24) * rest) >> 8);
    return (std::min<std::uint32_t>(alpha, 255) << 24) | redBlue | (green << 8);
}

// The part and its place, clipped to the source and the target alike.
struct Clipped {
    int sourceX = 0, sourceY = 0, targetX = 0, targetY = 0, width = 0, height = 0;
};

Clipped clip(const PixelImage& target, const PixelImage& source, const PixelRect& part, int x,
             int y) {
    Clipped c{part.x, part.y, x, y, part.width, part.height};
    const auto cut = [](int& from, int& to, int& length, int low, int high) {
        if (from < low) {
            length -= low - from;
            to += low - from;
            from = low;
        }
        length = std::min(length, high - from);
    };
    // A part that reaches beyond its image draws only what lies inside it.
    cut(c.sourceX, c.targetX, c.width, 0, source.width);
    cut(c.sourceY, c.targetY, c.height, 0, source.height);
    cut(c.targetX, c.sourceX, c.width, 0, target.width);
    cut(c.targetY, c.sourceY, c.height, 0, target.height);
    if (c.width < 0) c.width = 0;
    if (c.height < 0) c.height = 0;
    return c;
}

// A triangle's corner in half pixels (the target) and in texels (the source).
struct Corner {
    int x = 0, y = 0;
};

int crossProduct(const Corner& a, const Corner& b, int cx, int cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// Whether the edge a-b is a top or a left edge, whose pixel centres belong to the triangle.
bool isTopLeft(const Corner& a, const Corner& b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// Each 16-bit lane's value (at most 255 * 255) divided by 255, rounded down.
inline std::uint32_t lanesOver255(std::uint32_t lanes) {
    return ((lanes + 0x010001 + ((lanes >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
}

// Over a triangle the source's alpha is applied to its colour first, then the rest of
// the target's colour added: dst = src * a / 255 + dst * (255 - a) / 255.
inline std::uint32_t blendTexel(std::uint32_t target, std::uint32_t source) {
    const std::uint32_t a = source >> 24;
    if (a == 0) return target;
    if (a == 255) return source;
    const std::uint32_t rest = 255 - a;
    const std::uint32_t redBlue =
        lanesOver255((source & 0xFF00FF) * a) + lanesOver255((target & 0xFF00FF) * rest);
    const std::uint32_t greenAlpha =
        lanesOver255(((source >> 8) & 0xFF) * a) + lanesOver255(((target >> 8) & 0xFF00FF) * rest);
    return (((greenAlpha & 0xFF0000) + (a << 16)) << 8) | ((greenAlpha & 0xFF) << 8) | redBlue;
}

// Division rounding down, and up, for a positive divisor.
long long floorDivide(long long numerator, long long divisor) {
    long long quotient = numerator / divisor;
    if (numerator % divisor != 0 && numerator < 0) --quotient;
    return quotient;
}
long long ceilDivide(long long numerator, long long divisor) {
    return -floorDivide(-numerator, divisor);
}

// The numerator w0 * (c0 - c2) + w1 * (c1 - c2) + c2 * area of a texel coordinate as a
// floor quotient and remainder by the area, stepped one pixel at a time without dividing.
class TexelStepper {
public:
    struct Position {
        long long quotient = 0, remainder = 0;  // 0 <= remainder < area
        // Division in C truncates toward zero: a negative numerator with a remainder
        // rounds up from its floor quotient.
        int truncated() const {
            return static_cast<int>(quotient < 0 && remainder != 0 ? quotient + 1 : quotient);
        }
    };

    TexelStepper(int c0, int c1, int c2, int step0, int step1, int area)
        : d0(c0 - c2), d1(c1 - c2), c2(c2), area(area) {
        const long long step =
            static_cast<long long>(step0) * d0 + static_cast<long long>(step1) * d1;
        stepQuotient = floorDivide(step, area);
        stepRemainder = step - stepQuotient * area;
    }

    Position at(int w0, int w1) const {
        const long long numerator = static_cast<long long>(w0) * d0 +
                                    static_cast<long long>(w1) * d1 +
                                    static_cast<long long>(c2) * area;
        Position position;
        position.quotient = floorDivide(numerator, area);
        position.remainder = numerator - position.quotient * area;
        return position;
    }

    void advance(Position& position) const {
        position.quotient += stepQuotient;
        position.remainder += stepRemainder;
        if (position.remainder >= area) {
            position.remainder -= area;
            ++position.quotient;
        }
    }

private:
    long long d0, d1, c2, area;
    long long stepQuotient = 0, stepRemainder = 0;
};

void drawTriangle(PixelImage& target, const PixelImage& source, Corner d0, Corner d1, Corner d2,
                  Corner s0, Corner s1, Corner s2) {
    int area = crossProduct(d0, d1, d2.x, d2.y);
    if (area == 0) return;
    const int minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    const int minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    int left = minX >> 1, top = minY >> 1;
    int right = left + ((maxX - minX) >> 1), bottom = top + ((maxY - minY) >> 1);
    // The texel coordinates reach their largest value inclusive: pull it in by one.
    const int sMaxX = std::max({s0.x, s1.x, s2.x}), sMinX = std::min({s0.x, s1.x, s2.x});
    const int sMaxY = std::max({s0.y, s1.y, s2.y}), sMinY = std::min({s0.y, s1.y, s2.y});
    for (Corner* s : {&s0, &s1, &s2}) {
        if (sMaxX > sMinX && s->x == sMaxX) --s->x;
        if (sMaxY > sMinY && s->y == sMaxY) --s->y;
    }
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, target.width);
    bottom = std::min(bottom, target.height);
    if (left >= right || top >= bottom) return;

    const bool clockwise = area > 0;
    area = std::abs(area);
    const int sign = clockwise ? 1 : -1;
    const int step0x = sign * ((d1.y - d2.y) << 1), step1x = sign * ((d2.y - d0.y) << 1),
              step2x = sign * ((d0.y - d1.y) << 1);
    const int step0y = sign * ((d2.x - d1.x) << 1), step1y = sign * ((d0.x - d2.x) << 1),
              step2y = sign * ((d1.x - d0.x) << 1);
    // Weights at the first pixel's centre.
    const int px = (left << 1) + 1, py = (top << 1) + 1;
    int row0 = sign * crossProduct(d1, d2, px, py);
    int row1 = sign * crossProduct(d2, d0, px, py);
    int row2 = sign * crossProduct(d0, d1, px, py);
    const int bias0 = isTopLeft(d1, d2, clockwise) ? 0 : -1;
    const int bias1 = isTopLeft(d2, d0, clockwise) ? 0 : -1;
    const int bias2 = isTopLeft(d0, d1, clockwise) ? 0 : -1;
    // A texel coordinate is (w0 * s0 + w1 * s1 + w2 * s2) / area, truncated; along a row
    // the numerator grows by a constant, so its quotient and remainder are stepped.
    const TexelStepper uStep(s0.x, s1.x, s2.x, step0x, step1x, area);
    const TexelStepper vStep(s0.y, s1.y, s2.y, step0x, step1x, area);
    for (int y = top; y < bottom; ++y) {
        // The pixels inside are one run of the row: where each edge's weight, stepping
        // along it, is at or above its bound.
        int first = 0, last = right - left - 1;
        for (const auto& [weight, step, bias] :
             {std::tuple{row0, step0x, bias0}, {row1, step1x, bias1}, {row2, step2x, bias2}}) {
            const long long need = -static_cast<long long>(bias) - weight;  // step * k >= need
            if (step > 0) {
                first = static_cast<int>(std::max<long long>(first, ceilDivide(need, step)));
            } else if (step < 0) {
                last = static_cast<int>(std::min<long long>(last, floorDivide(-need, -step)));
            } else if (need > 0) {
                last = -1;
            }
        }
        if (first <= last) {
            const int w0 = row0 + first * step0x, w1 = row1 + first * step1x;
            TexelStepper::Position u = uStep.at(w0, w1), v = vStep.at(w0, w1);
            std::uint32_t* pixel = &target.at(left + first, y);
            for (int k = first; k <= last; ++k, ++pixel) {
                const int column = std::clamp(u.truncated(), 0, source.width - 1);
                const int line = std::clamp(v.truncated(), 0, source.height - 1);
                *pixel = blendTexel(*pixel, source.at(column, line));
                uStep.advance(u);
                vStep.advance(v);
            }
        }
        row0 += step0y;
        row1 += step1y;
        row2 += step2y;
    }
}

}  // namespace

std::uint32_t blendPixel(std::uint32_t target, std::uint32_t source) {
    return blendOver(target, source);
}

void fillRect(PixelImage& target, int x1, int y1, int x2, int y2, std::uint32_t colour) {
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), target.width);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), target.height);
    if (left >= right || top >= bottom) return;
    // One row filled, the others copied from it: a copy of whole rows costs a fraction of
    // a store per pixel.
    std::uint32_t* first = &target.at(left, top);
    std::fill_n(first, right - left, colour);
    for (int y = top + 1; y < bottom; ++y)
        std::memcpy(&target.at(left, y), first,
                    static_cast<size_t>(right - left) * sizeof(std::uint32_t));
}

void darken(PixelImage& target, int alpha) {
    const std::uint32_t a = static_cast<std::uint32_t>(std::clamp(alpha, 0, 255)), rest = 255 - a;
    for (std::uint32_t& pixel : target.pixels) {
        std::uint32_t out = ((pixel >> 24) * rest / 255 + a) << 24;
        for (int shift : {16, 8, 0}) out |= (channel(pixel, shift) * rest / 255) << shift;
        pixel = out;
    }
}

void fillSpans(PixelImage& target, const std::vector<Span>& spans, std::uint32_t colour) {
    for (const Span& span : spans)
        fillRect(target, span.x, span.y, span.x + span.width, span.y + 1, colour);
}

void blendPart(PixelImage& target, const PixelImage& source, const PixelRect& part, int x, int y) {
    const Clipped c = clip(target, source, part, x, y);
    for (int row = 0; row < c.height; ++row) {
        const std::uint32_t* from = source.row(c.sourceY + row) + c.sourceX;
        std::uint32_t* to = &target.at(c.targetX, c.targetY + row);
        for (int i = 0; i < c.width; ++i) to[i] = blendOver(to[i], from[i]);
    }
}

void copyPart(PixelImage& target, const PixelImage& source, const PixelRect& part, int x, int y) {
    const Clipped c = clip(target, source, part, x, y);
    for (int row = 0; row < c.height; ++row)
        std::memcpy(&target.at(c.targetX, c.targetY + row), source.row(c.sourceY + row) + c.sourceX,
                    static_cast<size_t>(c.width) * sizeof(std::uint32_t));
}

Coverage coverageOf(const PixelImage& source, const PixelRect& part) {
    const int left = std::max(part.x, 0), right = std::min(part.x + part.width, source.width);
    const int top = std::max(part.y, 0), bottom = std::min(part.y + part.height, source.height);
    bool seeThrough = false, opaque = false;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const std::uint32_t alpha = source.at(x, y) >> 24;
            seeThrough = seeThrough || alpha == 0;
            opaque = opaque || alpha == 0xFF;
            if (alpha != 0 && alpha != 0xFF) return Coverage::partly;
        }
    }
    if (seeThrough && opaque) return Coverage::partly;
    return opaque ? Coverage::wholly : Coverage::nothing;
}

void drawQuad(PixelImage& target, const PixelImage& source, const PixelRect& part,
              const std::array<int, 8>& corners) {
    if (source.width <= 0 || source.height <= 0) return;
    // Texture coordinates go through single floats, as a GPU's would; the texel is their
    // product with the image's size, truncated.
    const auto texel = [](int at, int size) {
        const float unit = static_cast<float>(at) / static_cast<float>(size);
        return static_cast<int>(unit * static_cast<float>(size));
    };
    const int u0 = texel(part.x, source.width), u1 = texel(part.x + part.width, source.width);
    const int v0 = texel(part.y, source.height), v1 = texel(part.y + part.height, source.height);
    const Corner texels[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    Corner places[4];
    for (int i = 0; i < 4; ++i) places[i] = {corners[2 * i] * 2, corners[2 * i + 1] * 2};
    drawTriangle(target, source, places[0], places[1], places[3], texels[0], texels[1], texels[3]);
    drawTriangle(target, source, places[1], places[3], places[2], texels[1], texels[3], texels[2]);
}

}  // namespace platform
