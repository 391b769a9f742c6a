// How mobs are drawn: sight cones stretched over their quadrilaterals, sprites from the
// kind's sheet about a pivot, and the marks above them. The player stands on (3, 3) of
// room 0, so a mob's square on cell (c, r) is drawn at X = 304 + 32 (c - 3),
// Y = 224 + 32 (r - 3).

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "records/mob.h"
#include "support/draw_lists.h"
#include "support/fixture.h"

using nlohmann::ordered_json;

namespace {

std::vector<int> standingMob(int column, int row, int kind, int heading, int animRate = 12) {
    return mobRow(0, column, row, 0, kind, animRate, {5 + heading});
}

const char* const sheetOfKind[] = {"Image/heishi.png", "Image/meido.png", "Image/meido2.png"};

ordered_json sprite(int kind, int cell, int x, int y) {
    return {
        {"op", "pivot"}, {"src", sheetOfKind[kind]}, {"cell", cell}, {"x", x}, {"y", y}, {"cx", 16},
        {"cy", 48}};
}

ordered_json cone(int x, int y, const std::array<int, 8>& corners) {
    ordered_json pts = ordered_json::array();
    for (int i = 0; i < 8; i += 2) pts.push_back({x + corners[i], y + corners[i + 1]});
    return {{"op", "quad"}, {"src", "Image/view.png"}, {"pts", pts}};
}

ordered_json mark(const char* src, int x, int y) {
    return {{"op", "centre"}, {"src", src}, {"x", x}, {"y", y}};
}

ordered_json mobDraws(const TraceSession& session) {
    return drawsWithOp(session, {"quad", "pivot", "centre"});
}

}  // namespace

TEST(MobDrawing, ConeAndSpriteOfEachKindAndHeading) {
    struct Case {
        int kind, heading;
        std::array<int, 8> corners;  // from (X, Y): top-left, top-right, bottom-right, bottom-left
    };
    const Case cases[12] = {
        {0, 0, {11, 16, 21, 16, 46, 128, -14, 128}}, {0, 1, {11, 16, 21, 16, 46, -96, -14, -96}},
        {0, 2, {16, 11, 128, -14, 128, 46, 16, 21}}, {0, 3, {16, 11, -96, -14, -96, 46, 16, 21}},
        {1, 0, {16, -14, 90, 16, 16, 90, -58, 16}},  {1, 1, {16, 46, 90, 16, 16, -58, -58, 16}},
        {1, 2, {-14, 16, 16, 90, 90, 16, 16, -58}},  {1, 3, {46, 16, 16, 90, -58, 16, 16, -58}},
        {2, 0, {16, -14, 90, 64, 16, 160, -58, 64}}, {2, 1, {16, 46, 90, -32, 16, -128, -58, -32}},
        {2, 2, {-14, 16, 64, 90, 160, 16, 64, -58}}, {2, 3, {46, 16, -32, 90, -128, 16, -32, -58}},
    };
    std::vector<std::vector<int>> rows;
    for (int i = 0; i < 12; ++i)
        rows.push_back(standingMob(8 + i, 12, cases[i].kind, cases[i].heading));
    ContentFixture fixture;
    fixture.setMobs(rows);
    auto session = fixture.start(startPlay);
    runThrough(*session, 2);
    ordered_json expected = ordered_json::array();
    for (int i = 0; i < 12; ++i) {
        const int x = 304 + 32 * (8 + i - 3);
        const int y = 224 + 32 * (12 - 3);
        expected.push_back(cone(x, y, cases[i].corners));
        expected.push_back(sprite(cases[i].kind, cases[i].heading, x + 16, y + 16));
    }
    const ordered_json drawn = mobDraws(*session);
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(drawn[i], expected[i]) << "mob " << i / 2;
    }
}

TEST(MobDrawing, SpriteCellIsAnimationFrameTimesFourPlusHeading) {
    ContentFixture fixture;
    fixture.setMobs({standingMob(6, 6, 2, 3, 3)});  // second maid facing left, frame every 3
    auto session = fixture.start(startPlay);
    for (int update = 1; update <= 26; ++update) {
        runThrough(*session, update + 1);
        const auto sprites = drawsWithOp(*session, {"pivot"});
        ASSERT_EQ(sprites.size(), 1u);
        EXPECT_EQ(sprites[0], sprite(2, update / 3 % 4 * 4 + 3, 416, 336)) << "update " << update;
    }
}

// Each mob is drawn whole (cone, sprite, mark) before the next. A kind beyond the three
// sheets has no sprite and no cone; its mark is still drawn.
TEST(MobDrawing, MobsAreDrawnInTurnAndAKindBeyondTheSheetsShowsOnlyItsMark) {
    ContentFixture fixture;
    fixture.setMobs({
        standingMob(3, 0, 0, 0),   // a soldier looking down at the player
        standingMob(3, 3, 3, 0),   // kind 3 on the player's cell
        standingMob(5, 5, -1, 0),  // kind -1, seeing nothing
    });
    auto session = fixture.start(startPlay);
    for (int frame : {2, 3, 12}) {
        runThrough(*session, frame);
        EXPECT_TRUE(mobs[0].noticed);
        EXPECT_TRUE(mobs[1].noticed);
        EXPECT_FALSE(mobs[2].noticed);
        EXPECT_EQ(mobDraws(*session),
                  (ordered_json{cone(304, 128, {11, 16, 21, 16, 46, 128, -14, 128}),
                                sprite(0, 0, 320, 144), mark("Image/question.bmp", 320, 80),
                                mark("Image/question.bmp", 320, 176)}))
            << "frame " << frame;
    }
}
