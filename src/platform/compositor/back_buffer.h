#pragma once
// The picture a back-end with a window shows, the desktop's or the browser's: each draw
// list the game hands over composed into the 640 x 480 back buffer, and the pause's
// picture, the frozen game dimmed with a screen drawn over it. The back-ends differ only
// in how they put a picture on the screen.

#include <optional>
#include <string>
#include <vector>

#include "platform/compositor/compositor.h"
#include "platform/compositor/pixels.h"
#include "platform/draw_list.h"
#include "platform/image_files.h"

namespace platform {

class BackBuffer {
public:
    BackBuffer(ImageDecoder& images, TextRasteriser& text);

    void draw(const std::vector<DrawOp>& draws);
    std::optional<ImageSize> openImage(const std::string& file, std::optional<Colour> key);
    void clear();  // to opaque black
    // The frozen game, dimmed, with `draws` over it.
    PixelImage withScreenAbove(const std::vector<DrawOp>& draws);

    const PixelImage& picture() const { return pixels; }
    PixelImage& picture() { return pixels; }  // for what is drawn outside the compositor
    // Whether the picture changed since it was last shown; the back-end marks what else
    // asks for showing it again (the window uncovered, the pause's screen gone).
    bool changed() const { return changedSinceShown; }
    void markChanged() { changedSinceShown = true; }
    void markShown() { changedSinceShown = false; }

private:
    Compositor compositor;
    PixelImage pixels;
    bool changedSinceShown = true;
};

}  // namespace platform
