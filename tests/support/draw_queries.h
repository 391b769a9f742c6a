#pragma once
// Queries over a frame's draw list, for tests that assert what the player sees.

#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/headless/headless_backend.h"

// One image draw as the player sees it: which cell of which file, and where.
struct ImageDraw {
    std::string src;
    int cell = -1;
    int x = 0;
    int y = 0;
    friend bool operator==(const ImageDraw&, const ImageDraw&) = default;
    friend std::ostream& operator<<(std::ostream& out, const ImageDraw& d) {
        return out << "{" << d.src << " #" << d.cell << " at " << d.x << "," << d.y << "}";
    }
};

inline constexpr std::string_view chipSheetFile = "Image/mapchip.bmp";
inline constexpr std::string_view chestSheetFile = "Image/takarabako.png";
inline constexpr std::string_view bottleSheetFile = "Image/binn.png";
inline constexpr std::string_view boxSheetFile = "Image/dannbo.png";
inline constexpr std::string_view luxuryChestSheetFile = "Image/koukyuutakarabako.png";

// Image draws of one file (every file when `src` is empty), in call order.
inline std::vector<ImageDraw> imageDraws(const std::vector<platform::DrawOp>& draws,
                                         std::string_view src = {}) {
    std::vector<ImageDraw> found;
    for (const auto& op : draws) {
        if (op.kind != platform::DrawOp::Kind::image) continue;
        if (!src.empty() && op.src != src) continue;
        found.push_back({op.src, op.cell, op.x, op.y});
    }
    return found;
}

inline bool isBodySheet(const std::string& src) {
    return src == chestSheetFile || src == bottleSheetFile || src == boxSheetFile ||
           src == luxuryChestSheetFile;
}

// The player is the last body-sheet image of a frame (vessels come before it, mobs
// use other sheets). A frame without one answers a draw with an empty src.
inline ImageDraw playerDraw(const std::vector<platform::DrawOp>& draws) {
    ImageDraw last;
    for (const ImageDraw& draw : imageDraws(draws)) {
        if (isBodySheet(draw.src)) last = draw;
    }
    return last;
}

// Every body-sheet image but the player's: the vessels standing in the room.
inline std::vector<ImageDraw> vesselDraws(const std::vector<platform::DrawOp>& draws) {
    std::vector<ImageDraw> bodies;
    for (const ImageDraw& draw : imageDraws(draws)) {
        if (isBodySheet(draw.src)) bodies.push_back(draw);
    }
    if (!bodies.empty()) bodies.pop_back();
    return bodies;
}

inline std::vector<platform::DrawOp> circleDraws(const std::vector<platform::DrawOp>& draws) {
    std::vector<platform::DrawOp> circles;
    for (const auto& op : draws) {
        if (op.kind == platform::DrawOp::Kind::circle) circles.push_back(op);
    }
    return circles;
}
