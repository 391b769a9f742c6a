/*
 * Tabulates a half-width for each line's distance from the centre, then mirrors that table above
 * and below the centre to emit spans from top to bottom.
 */
#include "platform/rules/circle_spans.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

std::vector<Span> circleSpans(int x, int y, int radius, bool filled) {
    std::vector<Span> spans;
    if (radius < 0) return spans;
    const long long r2 = static_cast<long long>(radius) * radius;
    std::vector<int> half(static_cast<size_t>(radius) + 1);
    // dx never grows as dy does, so one falling dx fills the table: radius 2 gives 2, 1, 0.
    for (int dy = 0, dx = radius; dy <= radius; ++dy) {
        while (dx > 0 && static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy > r2)
            --dx;
        half[dy] = dx;
    }
    for (int dy = -radius; dy <= radius; ++dy) {
        const int h = half[std::abs(dy)];
        if (filled) {
            spans.push_back({x - h, y + dy, 2 * h + 1});
            continue;
        }
        const int inner = std::abs(dy) < radius ? half[std::abs(dy) + 1] : 0;
        // Neighbouring lines with equal edges would otherwise give a run of 0.
        const int run = std::max(1, h - inner);
        spans.push_back({x - h, y + dy, run});
        spans.push_back({x + h - run + 1, y + dy, run});
    }
    return spans;
}

}  // namespace platform
