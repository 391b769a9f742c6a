// The drawing rules every picture shares: a circle's scan lines, a sheet cut into cells,
// and the font request's bold and outline.

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/rules/circle_spans.h"
#include "platform/rules/sheet_cells.h"
#include "platform/rules/text_style.h"

namespace {

using platform::CellRect;
using platform::Span;

// Every pixel the spans cover, each once.
std::set<std::pair<int, int>> pixelsOf(const std::vector<Span>& spans) {
    std::set<std::pair<int, int>> pixels;
    for (const Span& span : spans) {
        for (int x = span.x; x < span.x + span.width; ++x) pixels.insert({x, span.y});
    }
    return pixels;
}

TEST(CircleSpans, SmallCirclesByHand) {
    EXPECT_TRUE(platform::circleSpans(5, 5, -1, true).empty());
    EXPECT_EQ(platform::circleSpans(5, 5, 0, true), (std::vector<Span>{{5, 5, 1}}));
    // Radius 2: dx² + dy² <= 4 gives half widths 2, 1, 0 from the middle out.
    EXPECT_EQ(platform::circleSpans(10, 20, 2, true),
              (std::vector<Span>{{10, 18, 1}, {9, 19, 3}, {8, 20, 5}, {9, 21, 3}, {10, 22, 1}}));
    // The outline runs from each line's edge to the next line's, at least one pixel.
    EXPECT_EQ(platform::circleSpans(10, 20, 2, false), (std::vector<Span>{{10, 18, 1},
                                                                          {10, 18, 1},
                                                                          {9, 19, 1},
                                                                          {11, 19, 1},
                                                                          {8, 20, 1},
                                                                          {12, 20, 1},
                                                                          {9, 21, 1},
                                                                          {11, 21, 1},
                                                                          {10, 22, 1},
                                                                          {10, 22, 1}}));
}

TEST(CircleSpans, OutlineIsTheFilledDiscsEdge) {
    for (int radius : {1, 3, 7, 16, 40}) {
        const auto disc = pixelsOf(platform::circleSpans(0, 0, radius, true));
        const auto ring = pixelsOf(platform::circleSpans(0, 0, radius, false));
        for (const auto& pixel : ring) EXPECT_TRUE(disc.count(pixel)) << radius;
        // Every pixel of the disc with a 4-neighbour outside it is on the ring: it is closed.
        for (const auto& [x, y] : disc) {
            const bool edge = !disc.count({x + 1, y}) || !disc.count({x - 1, y}) ||
                              !disc.count({x, y + 1}) || !disc.count({x, y - 1});
            if (edge) {
                EXPECT_TRUE(ring.count({x, y})) << radius << " at " << x << "," << y;
            }
        }
    }
}

struct SheetCase {
    int width, height, total, across, down, cellWidth, cellHeight;
    std::vector<CellRect> want;
};

class SheetCells : public testing::TestWithParam<SheetCase> {};

TEST_P(SheetCells, RowByRowOrNoneWhenTheyDoNotFit) {
    const SheetCase& c = GetParam();
    EXPECT_EQ(platform::sheetCells(c.width, c.height, c.total, c.across, c.down, c.cellWidth,
                                   c.cellHeight),
              c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SheetCells,
    testing::Values(
        SheetCase{64,
                  32,
                  4,
                  2,
                  2,
                  32,
                  16,
                  {{0, 0, 32, 16}, {32, 0, 32, 16}, {0, 16, 32, 16}, {32, 16, 32, 16}}},
        SheetCase{64, 32, 3, 2, 2, 32, 16, {{0, 0, 32, 16}, {32, 0, 32, 16}, {0, 16, 32, 16}}},
        // More cells asked than the grid holds: the grid's.
        SheetCase{64, 16, 9, 2, 1, 32, 16, {{0, 0, 32, 16}, {32, 0, 32, 16}}},
        // A bigger sheet than the grid: the grid from the top-left corner.
        SheetCase{100, 100, 1, 1, 1, 10, 10, {{0, 0, 10, 10}}},
        SheetCase{63, 32, 4, 2, 2, 32, 16, {}},  // one pixel too narrow
        SheetCase{64, 31, 4, 2, 2, 32, 16, {}},  // one too short
        SheetCase{64, 32, 4, 0, 2, 32, 16, {}}, SheetCase{64, 32, 4, 2, 2, 0, 16, {}},
        SheetCase{64, 32, 4, 2, -1, 32, 16, {}},
        // Counts whose product overflows 32 bits never pass as fitting.
        SheetCase{64, 32, 1, 65536, 1, 65536, 1, {}}));

TEST(TextStyle, ThicknessFromSixIsBoldAndOddTypesAreOutlined) {
    using platform::TextStyle;
    EXPECT_EQ(platform::textStyleOf(0, 0), (TextStyle{false, false}));
    EXPECT_EQ(platform::textStyleOf(5, 2), (TextStyle{false, false}));
    EXPECT_EQ(platform::textStyleOf(6, 0), (TextStyle{true, false}));
    for (int type : {1, 3, 0x13, 0x23}) EXPECT_TRUE(platform::textStyleOf(0, type).outline) << type;
    for (int type : {0, 2, 0x12, 0x22, -1})
        EXPECT_FALSE(platform::textStyleOf(9, type).outline) << type;
}

}  // namespace
