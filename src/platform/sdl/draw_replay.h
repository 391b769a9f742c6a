#pragma once
// Draws the front-end's screens above the game onto a canvas: lists of recorded draw
// calls, of which it draws the fills and the texts. Fonts are made on first use and kept
// for the next list.

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/draw_list.h"
#include "platform/sdl/canvas.h"

namespace platform {

class DrawReplay {
public:
    explicit DrawReplay(Canvas& canvas) : canvas(canvas) {}
    void draw(const std::vector<DrawOp>& draws);

private:
    int fontOf(const DrawOp& op);

    Canvas& canvas;
    std::map<std::tuple<std::string, int, bool, bool>, int> fonts;
};

}  // namespace platform
