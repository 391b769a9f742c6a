#pragma once
// Turns a frame's draw list into its picture. Images and text come from the back-end
// once, as pixels and alpha masks; every rule of how they are drawn is here.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/compositor/pixels.h"
#include "platform/draw_list.h"

namespace platform {

// Decodes an image file (a UTF-8 path) into 0xAARRGGBB pixels; none when it cannot.
class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    virtual std::optional<PixelImage> decode(const std::string& file) = 0;
};

// The face a text is drawn in: the default one, or the one the game created.
struct FontRequest {
    bool isDefault = true;
    std::string face;  // UTF-8
    int size = 0;
    bool bold = false;
    bool outline = false;
    // By hand: the browser build's library has no three-way comparison of strings.
    bool operator==(const FontRequest&) const = default;
    bool operator<(const FontRequest& other) const {
        return std::tie(isDefault, face, size, bold, outline) <
               std::tie(other.isDefault, other.face, other.size, other.bold, other.outline);
    }
};

// The face a text draw asks for.
FontRequest fontRequestOf(const DrawOp& op);

// One line of text as coverage: the glyphs, and when the font has an outline, the
// outline one pixel wider on each side. `lower` moves the line down so that a
// substitute face keeps the baseline.
struct TextLineMasks {
    AlphaMask fill;
    std::optional<AlphaMask> outline;
    int lower = 0;
};

// Rasterises lines of text; the compositor keeps what it answers.
class TextRasteriser {
public:
    virtual ~TextRasteriser() = default;
    // None when the font cannot be had or the line draws nothing.
    virtual std::optional<TextLineMasks> rasterise(const FontRequest& font,
                                                   const std::string& utf8) = 0;
};

// The text line's picture in `colour`: the glyphs over a black outline when it has one,
// the glyphs blended at (1, 1) of it. `offset` is how far the outline reaches left of and
// above the glyphs.
struct TextLinePicture {
    PixelImage pixels;
    int offset = 0;
    int lower = 0;
};
TextLinePicture composeTextLine(const TextLineMasks& masks, std::uint32_t colour);

class Compositor {
public:
    Compositor(ImageDecoder& images, TextRasteriser& text) : images(images), text(text) {}
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    // Draws the list, or one call, over what `target` holds.
    void draw(const std::vector<DrawOp>& draws, PixelImage& target);
    void draw(const DrawOp& op, PixelImage& target);
    // The image file as drawn with the colour key; null when it cannot be decoded.
    const PixelImage* image(const std::string& file, std::optional<Colour> key);
    // A new picture of the list over black, `width` x `height`.
    PixelImage picture(const std::vector<DrawOp>& draws, int width = 640, int height = 480);

private:
    struct Image {
        std::optional<PixelImage> pixels;  // with the colour key made see-through
        std::map<std::tuple<int, int, int, int>, int> coverage;  // of each part drawn
    };
    void drawPart(const DrawOp& op, int x, int y, PixelImage& target);
    Image& imageOf(const std::string& file, std::optional<Colour> key);
    void drawText(const DrawOp& op, PixelImage& target);

    ImageDecoder& images;
    TextRasteriser& text;
    using ImageKey = std::pair<std::string, std::optional<Colour>>;
    std::map<ImageKey, Image> decoded;
    std::pair<const ImageKey, Image>* lastImage = nullptr;
    // A line's masks, and its picture in the colour it was last drawn in: a message shows
    // the same lines for many frames.
    struct TextLine {
        std::optional<TextLineMasks> masks;
        std::optional<std::uint32_t> colour;
        TextLinePicture picture;
    };
    std::map<std::pair<FontRequest, std::string>, TextLine> lines;
};

}  // namespace platform
