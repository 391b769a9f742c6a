#pragma once
// The circle's scan lines: every back-end and picture draws a circle as these spans.

#include <vector>

namespace platform {

struct Span {
    int x = 0, y = 0, width = 0;  // one pixel high
    bool operator==(const Span&) const = default;
};

// A filled circle is one span a line, as wide as the widest dx with dx² + dy² <= r²; an
// outline runs on each side from a line's edge to the next line's, so that the ring stays
// closed. A negative radius gives none.
std::vector<Span> circleSpans(int x, int y, int radius, bool filled);

}  // namespace platform
