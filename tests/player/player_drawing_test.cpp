// The player's image: sheet by body, column by facing, row by walk phase.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "records/game_state.h"
#include "support/draw_queries.h"
#include "support/fixture.h"

namespace {

std::vector<int> concat(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct StepCase {
    const char* name;
    std::vector<int> start;  // room, column, row: left of the body's vessel, if any
    std::map<std::pair<int, int>, int> walls;
    std::string keys;
    int fromFrame;  // the frame the step key is taken
    std::string_view sheet;
    std::vector<int> cells;  // drawn from that frame on
};

class PlayerCells : public ::testing::TestWithParam<StepCase> {};

TEST_P(PlayerCells, ThroughAWholeStep) {
    const StepCase& c = GetParam();
    ContentFixture content;
    content.setLinks({{0, 3, 3, c.start[0], c.start[1], c.start[2]}});
    content.setWall(c.start[0], c.walls);
    auto session = content.start(std::string(startPlay) + c.keys);
    session->runUntil(c.fromFrame);
    std::vector<int> drawn;
    for (size_t i = 0; i < c.cells.size(); ++i) {
        session->runFrame();
        const ImageDraw player = playerDraw(session->draws());
        EXPECT_EQ(player.src, c.sheet) << "frame " << i;
        EXPECT_EQ(player.x, 304);
        EXPECT_EQ(player.y, 224);
        drawn.push_back(player.cell);
    }
    EXPECT_EQ(drawn, c.cells);
}

// The own form walking right: 5, 5, 9, 9, 9, 13, 13, 13, 17, 17, 17, 5, then standing 1.
const std::vector<int> chestRightStep = {5, 5, 9, 9, 9, 13, 13, 13, 17, 17, 17, 5, 1};
// The bottle (4 frames a row) over one cell of its slide, before the arrival frame.
const std::vector<int> bottleRightCell = {4, 4, 4, 8, 8, 8, 8, 4, 4, 4, 4, 8};
// Vessels are entered in frames 3 to 13; the step key comes in frame 14.
const std::string enterThenStep = "3 3 right\n14 14 right";

INSTANTIATE_TEST_SUITE_P(
    Bodies, PlayerCells,
    ::testing::Values(
        StepCase{"OwnForm", {2, 5, 5}, {}, "3 3 right", 3, chestSheetFile, chestRightStep},
        StepCase{"OwnFormHeld",
                 {2, 5, 5},
                 {},
                 "3 40 right",
                 3,
                 chestSheetFile,
                 concat(chestRightStep, chestRightStep)},
        StepCase{"OwnFormLeft",
                 {2, 5, 5},
                 {},
                 "3 3 left",
                 3,
                 chestSheetFile,
                 {7, 7, 11, 11, 11, 15, 15, 15, 19, 19, 19, 7, 3}},
        StepCase{"OwnFormUp",
                 {2, 5, 5},
                 {},
                 "3 3 up",
                 3,
                 chestSheetFile,
                 {6, 6, 10, 10, 10, 14, 14, 14, 18, 18, 18, 6, 2}},
        StepCase{"OwnFormDown",
                 {2, 5, 5},
                 {},
                 "3 3 down",
                 3,
                 chestSheetFile,
                 {4, 4, 8, 8, 8, 12, 12, 12, 16, 16, 16, 4, 0}},
        // One cell of slide, stopped by a wall beyond it.
        StepCase{"Bottle",
                 {0, 4, 4},
                 {{{7, 4}, 3}},
                 enterThenStep,
                 14,
                 bottleSheetFile,
                 concat(bottleRightCell, {0})},
        // Two cells: the arrival between them keeps the walking image.
        StepCase{"BottleSlidingOn",
                 {0, 4, 4},
                 {{{8, 4}, 3}},
                 enterThenStep,
                 14,
                 bottleSheetFile,
                 concat(concat(bottleRightCell, {4}), concat(bottleRightCell, {0}))},
        StepCase{"CardboardBox",
                 {1, 12, 11},
                 {},
                 enterThenStep,
                 14,
                 boxSheetFile,
                 {4, 8, 8, 4, 4, 8, 0}},
        StepCase{"LuxuryChest",
                 {5, 3, 5},
                 {},
                 enterThenStep,
                 14,
                 luxuryChestSheetFile,
                 {6, 10, 10, 14, 14, 18, 18, 6, 2}}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return info.param.name; });

struct FacingCase {
    const char* name;
    std::vector<int> start;       // left of the body's vessel (or anywhere, for the own form)
    int vesselColumn, vesselRow;  // where the player stands after entering
    int fromFrame;
    std::string_view sheet;
    std::vector<int> standing;  // up, right, down, left
};

class StandingCells : public ::testing::TestWithParam<FacingCase> {};

// Walled in on three sides (the fourth is the own form left behind, or a wall), each
// arrow key turns the player and shows that facing's standing cell at once.
TEST_P(StandingCells, EachFacingOfEachBody) {
    const FacingCase& c = GetParam();
    ContentFixture content;
    content.setLinks({{0, 3, 3, c.start[0], c.start[1], c.start[2]}});
    const int col = c.vesselColumn;
    const int row = c.vesselRow;
    content.setWall(
        c.start[0],
        {{{col, row - 1}, 3}, {{col + 1, row}, 3}, {{col, row + 1}, 3}, {{col - 1, row}, 3}});
    const int f = c.fromFrame;
    const std::string keys = std::to_string(f) + " " + std::to_string(f) + " up\n" +
                             std::to_string(f + 1) + " " + std::to_string(f + 1) + " right\n" +
                             std::to_string(f + 2) + " " + std::to_string(f + 2) + " down\n" +
                             std::to_string(f + 3) + " " + std::to_string(f + 3) + " left\n";
    auto session = content.start(std::string(startPlay) + "3 3 right\n" + keys);
    session->runUntil(f);
    std::vector<int> drawn;
    for (int i = 0; i < 4; ++i) {
        session->runFrame();
        const ImageDraw player = playerDraw(session->draws());
        EXPECT_EQ(player.src, c.sheet);
        drawn.push_back(player.cell);
        EXPECT_FALSE(gameState.moving);
    }
    EXPECT_EQ(drawn, c.standing);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, StandingCells,
    ::testing::Values(
        // The own form walled in at (10, 10) of room 2; its Right in frame 3 only turns it.
        FacingCase{"OwnForm", {2, 10, 10}, 10, 10, 4, chestSheetFile, {2, 1, 0, 3}},
        FacingCase{"Bottle", {0, 4, 4}, 5, 4, 14, bottleSheetFile, {1, 0, 3, 2}},
        FacingCase{"CardboardBox", {1, 12, 11}, 13, 11, 14, boxSheetFile, {1, 0, 3, 2}},
        FacingCase{"LuxuryChest", {5, 3, 5}, 4, 5, 14, luxuryChestSheetFile, {1, 2, 0, 3}}),
    [](const ::testing::TestParamInfo<FacingCase>& info) { return info.param.name; });

TEST(PlayerDrawing, ANewGameShowsTheOwnFormStandingFacingDown) {
    ContentFixture content;
    auto session = content.start(startPlay);
    session->runUntil(3);
    EXPECT_EQ(playerDraw(session->draws()), (ImageDraw{"Image/takarabako.png", 0, 304, 224}));
}

TEST(PlayerDrawing, ThePlayerIsDrawnOverTheVesselsAndUnderNothingOfTheRoom) {
    ContentFixture content;
    auto session = content.start(startPlay);
    session->runUntil(3);
    const auto images = imageDraws(session->draws());
    // Room chips, then the bottle and the maid, then the player.
    ASSERT_EQ(images.size(), 2u * 24 * 18 + 3);
    for (size_t i = 0; i < 2u * 24 * 18; ++i) ASSERT_EQ(images[i].src, chipSheetFile);
    EXPECT_EQ(images[864].src, bottleSheetFile);
    EXPECT_EQ(images[865].src, chestSheetFile);
    EXPECT_EQ(images[866], (ImageDraw{"Image/takarabako.png", 0, 304, 224}));
}

}  // namespace
