/*
 * Replays recorded draw operations on a Canvas in list order, so later ones cover earlier ones.
 * Text operations that ask for a font of their own get a handle through fontOf, which keeps it
 * across calls to draw.
 */
#include "platform/sdl/draw_replay.h"

namespace platform {
namespace {

Colour colourOf(const std::array<int, 3>& rgb) {
    return makeColour(rgb[0], rgb[1], rgb[2]);
}

}  // namespace

int DrawReplay::fontOf(const DrawOp& op) {
    // The key holds the resolved style, not the raw thickness and type, so operations that come
    // out equally bold and outlined share one font.
    const std::tuple key{op.fontFace, op.fontSize, textStyleOf(op.fontThickness, op.fontType).bold,
                         textStyleOf(op.fontThickness, op.fontType).outline};
    auto found = fonts.find(key);
    // A failed creation is stored as -1 as well, so it is not repeated for the next text.
    if (found == fonts.end())
        found = fonts
                    .emplace(key, canvas.createFont(op.fontFace, op.fontSize, std::get<2>(key),
                                                    std::get<3>(key)))
                    .first;
    return found->second;
}

void DrawReplay::draw(const std::vector<DrawOp>& draws) {
    for (const DrawOp& op : draws) {
        switch (op.kind) {
            case DrawOp::Kind::fill:
                canvas.fillRect(op.x, op.y, op.x2, op.y2, colourOf(op.rgb));
                break;
            case DrawOp::Kind::image:
            case DrawOp::Kind::quad:
            case DrawOp::Kind::pivot:
            case DrawOp::Kind::centre:
                break;  // the screens draw no images
            case DrawOp::Kind::circle:
                canvas.drawCircle(op.x, op.y, op.radius, colourOf(op.rgb), op.filled);
                break;
            case DrawOp::Kind::text: {
                int font = -1;
                if (op.createdFont) {
                    font = fontOf(op);
                    // Passing -1 on would select the default face, so the text is skipped instead.
                    if (font == -1) break;
                }
                canvas.drawText(op.x, op.y, op.text, false, colourOf(op.rgb), font);
                break;
            }
        }
    }
}

}  // namespace platform
