/*
 * Each draw call is sent by its kind to a rectangle fill, a circle's spans, a part of an image or
 * a line of text, and goes into the caller's picture in list order, so later calls cover earlier
 * ones. Image parts pass through a cache of decoded files, each of which also remembers how opaque
 * its parts are. Text passes through a cache of masks, coloured again only when a line's colour
 * changes. Failures are cached like successes and draw nothing.
 */
#include "platform/compositor/compositor.h"

#include "platform/compositor/blending.h"
#include "platform/rules/circle_spans.h"
#include "platform/rules/text_style.h"

namespace platform {
namespace {

constexpr std::uint32_t opaque = 0xFF000000;
// Lines kept before all are dropped: more than a frame ever shows.
constexpr size_t textLineLimit = 256;

// Draw calls give three channels and no alpha, so fills and circles come out at full opacity. For
// text the alpha set here is dropped again, as composeTextLine takes it from the mask.
std::uint32_t colourOf(const std::array<int, 3>& rgb) {
    return opaque | makeColour(rgb[0], rgb[1], rgb[2]);
}

}  // namespace

// Without a created font the face, size and thickness of the draw are ignored, so all such draws
// of one text share a single cache entry.
FontRequest fontRequestOf(const DrawOp& op) {
    if (!op.createdFont) return FontRequest{};
    const TextStyle style = textStyleOf(op.fontThickness, op.fontType);
    return FontRequest{false, op.fontFace, op.fontSize, style.bold, style.outline};
}

TextLinePicture composeTextLine(const TextLineMasks& masks, std::uint32_t colour) {
    const auto coloured = [](const AlphaMask& mask, std::uint32_t rgb) {
        PixelImage image(mask.width, mask.height);
        // Coverage becomes the alpha and the colour is the same in every pixel: coverage 128 in
        // 0x00FF00 gives 0x8000FF00.
        for (size_t i = 0; i < image.pixels.size(); ++i)
            image.pixels[i] = (static_cast<std::uint32_t>(mask.alpha[i]) << 24) | (rgb & 0xFFFFFF);
        return image;
    };
    TextLinePicture line;
    line.lower = masks.lower;
    line.pixels = coloured(masks.fill, colour);
    if (masks.outline) {
        PixelImage outlined = coloured(*masks.outline, 0);
        // The outline mask is one pixel wider on each side, so its glyphs start at (1, 1). The
        // glyphs must be blended second, or the black would cover them.
        blendPart(outlined, line.pixels, {0, 0, line.pixels.width, line.pixels.height}, 1, 1);
        line.pixels = std::move(outlined);
        line.offset = 1;
    }
    return line;
}

// The colour key is part of the cache key because keying rewrites the pixels: one file drawn with
// two keys needs two copies. The reference returned and `lastImage` point into map nodes, which
// stay put when others are added; erasing from `decoded` would leave `lastImage` dangling.
Compositor::Image& Compositor::imageOf(const std::string& file, std::optional<Colour> colourKey) {
    // Draws come in runs from one sheet: the last image found is tried first.
    if (lastImage && lastImage->first.second == colourKey && lastImage->first.first == file)
        return lastImage->second;
    const std::pair key{file, colourKey};
    auto found = decoded.find(key);
    if (found != decoded.end()) {
        lastImage = &*found;
        return found->second;
    }
    Image image;
    // A file that cannot be decoded is stored with no pixels, so it is not tried again at each
    // draw.
    image.pixels = images.decode(file);
    if (image.pixels && colourKey) {
        // Only red, green and blue are compared, so a pixel of the key's colour is cleared
        // whatever its alpha.
        const std::uint32_t keyed = *colourKey & 0xFFFFFF;
        for (std::uint32_t& pixel : image.pixels->pixels)
            if ((pixel & 0xFFFFFF) == keyed) pixel = 0;
    }
    lastImage = &*decoded.emplace(key, std::move(image)).first;
    return lastImage->second;
}

void Compositor::drawPart(const DrawOp& op, int x, int y, PixelImage& target) {
    Image& image = imageOf(op.src, op.transparent);
    if (!image.pixels) return;
    const PixelRect part{op.srcLeft, op.srcTop, op.srcWidth, op.srcHeight};
    // Finding the coverage means looking at the part's pixels, so the answer is kept for each
    // rectangle. It stays true because the pixels do not change once imageOf has stored them.
    const std::tuple partKey{part.x, part.y, part.width, part.height};
    auto found = image.coverage.find(partKey);
    if (found == image.coverage.end())
        found = image.coverage.emplace(partKey, static_cast<int>(coverageOf(*image.pixels, part)))
                    .first;
    const auto coverage = static_cast<Coverage>(found->second);
    if (coverage == Coverage::nothing) return;
    // Quads are tested before the opaque case: a stretched part cannot be copied row by row. They
    // take their place from op.points and ignore x and y.
    if (op.kind == DrawOp::Kind::quad) {
        drawQuad(target, *image.pixels, part, op.points);
    } else if (coverage == Coverage::wholly) {
        copyPart(target, *image.pixels, part, x, y);
    } else {
        blendPart(target, *image.pixels, part, x, y);
    }
}

void Compositor::drawText(const DrawOp& op, PixelImage& target) {
    if (op.text.empty()) return;
    const FontRequest font = fontRequestOf(op);
    auto key = std::pair{font, op.text};
    auto found = lines.find(key);
    if (found == lines.end()) {
        // This must come before `cached` is bound below, since clearing destroys every entry.
        if (lines.size() >= textLineLimit) lines.clear();
        found =
            lines.emplace(std::move(key), TextLine{text.rasterise(font, op.text), std::nullopt, {}})
                .first;
    }
    TextLine& cached = found->second;
    if (!cached.masks) return;
    const std::uint32_t colour = colourOf(op.rgb);
    // A new entry has no colour yet, so its first draw always composes the picture. One text drawn
    // in two colours by turns is composed again each time.
    if (cached.colour != colour) {
        cached.picture = composeTextLine(*cached.masks, colour);
        cached.colour = colour;
    }
    const TextLinePicture& line = cached.picture;
    // Taking the offset away puts the glyphs, not the outline, at the asked place. For a draw at
    // (100, 50) with offset 1 and lower 2, the picture goes to (99, 51) and its glyphs land on
    // (100, 52).
    blendPart(target, line.pixels, {0, 0, line.pixels.width, line.pixels.height},
              op.x - line.offset, op.y - line.offset + line.lower);
}

// The pointer leads into the cache and holds as long as the compositor lives, since decoded images
// are not dropped.
const PixelImage* Compositor::image(const std::string& file, std::optional<Colour> key) {
    const Image& found = imageOf(file, key);
    return found.pixels ? &*found.pixels : nullptr;
}

void Compositor::draw(const std::vector<DrawOp>& draws, PixelImage& target) {
    for (const DrawOp& op : draws) draw(op, target);
}

void Compositor::draw(const DrawOp& op, PixelImage& target) {
    switch (op.kind) {
        case DrawOp::Kind::fill:
            fillRect(target, op.x, op.y, op.x2, op.y2, colourOf(op.rgb));
            break;
        case DrawOp::Kind::image:
            drawPart(op, op.x, op.y, target);
            break;
        case DrawOp::Kind::quad:
            drawPart(op, 0, 0, target);
            break;
        // The pivot is counted from the part's top-left corner and lands on op.x, op.y.
        case DrawOp::Kind::pivot:
            drawPart(op, op.x - op.pivotX, op.y - op.pivotY, target);
            break;
        case DrawOp::Kind::centre:
            // Halves are rounded down: a part 33 wide centred on x = 100 starts at 84 and covers
            // columns 84 to 116.
            drawPart(op, op.x - op.srcWidth / 2, op.y - op.srcHeight / 2, target);
            break;
        case DrawOp::Kind::circle:
            fillSpans(target, circleSpans(op.x, op.y, op.radius, op.filled), colourOf(op.rgb));
            break;
        case DrawOp::Kind::text:
            drawText(op, target);
            break;
    }
}

PixelImage Compositor::picture(const std::vector<DrawOp>& draws, int width, int height) {
    PixelImage target(width, height, opaque);
    draw(draws, target);
    return target;
}

}  // namespace platform
