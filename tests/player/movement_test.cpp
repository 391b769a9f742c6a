// Walking from cell to cell: timing, offsets, key priority, what blocks, and the room
// drawn around the player.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "records/game_state.h"
#include "records/room_grids.h"
#include "support/draw_queries.h"
#include "support/fixture.h"
#include "support/param_names.h"

namespace {

// Frame 1 holds Z on the title; play begins in frame 2.

struct Snapshot {
    // A copy, because gameState is a global that the next frame overwrites. The initialiser in
    // snapshot() fills the members by position, so the two orders must match.
    int room, column, row, facing, stepTimer, offsetX, offsetY;
    bool moving;
};

Snapshot snapshot() {
    const GameState& g = gameState;
    return {g.room, g.column, g.row, g.facing, g.stepTimer, g.offsetX, g.offsetY, g.moving};
}

// Entry 0 is the state after the next frame to run. After runUntil(3), which has run frames 0 to
// 2, it belongs to frame 3, the first frame in which these scripts hold an arrow.
std::vector<Snapshot> runFrames(TraceSession& session, int frames) {
    std::vector<Snapshot> seen;
    for (int i = 0; i < frames; ++i) {
        session.runFrame();
        seen.push_back(snapshot());
    }
    return seen;
}

// A link on the start cell carries the player to (room, column, row) in the first frame
// of play, before any key can be taken there.
void startAt(ContentFixture& content, int room, int column, int row) {
    // The first three numbers are the cell that triggers the link, the last three the target.
    // Frame 2 is used up by the jump, which is why the scripts press their arrows from frame 3 on.
    content.setLinks({{0, 3, 3, room, column, row}});
}

std::vector<ImageDraw> chipDraws(const TraceSession& session) {
    return imageDraws(session.draws(), chipSheetFile);
}

struct SpeedCase {
    const char* name;
    int linkRoom, linkColumn, linkRow;  // where the player starts, left of its vessel
    int body;
    // Entry k is k * 32 / framesPerStep rounded down, 32 being the width of a cell in pixels: at
    // 12 frames per step, frame 1 gives 2 (2.67) and frame 5 gives 13 (13.33).
    std::vector<int> offsets;  // magnitudes in frames 1 .. framesPerStep - 1 of a step
};

class WalkingSpeed : public ::testing::TestWithParam<SpeedCase> {};

// Right is held throughout: the body's vessel (if any) is entered first, then the
// player walks three cells.
TEST_P(WalkingSpeed, OneCellEveryFramesPerStepPlusOneWithTheTabledOffsets) {
    const SpeedCase& c = GetParam();
    ContentFixture content;
    startAt(content, c.linkRoom, c.linkColumn, c.linkRow);
    auto session = content.start(std::string(startPlay) + "3 200 right");
    session->runUntil(3);
    const std::vector<Snapshot> frames = runFrames(*session, 90);
    ASSERT_EQ(gameState.body, c.body);
    // The list leaves out frame 0, whose offset is 0, so it is one shorter than the step: 11
    // offsets mean 12 frames.
    const int framesPerStep = static_cast<int>(c.offsets.size()) + 1;
    ASSERT_EQ(gameState.framesPerStep, framesPerStep);

    // The first moving frame is searched for rather than assumed, because entering a vessel takes
    // up frames before the walk begins.
    const auto first =
        std::find_if(frames.begin(), frames.end(), [](const Snapshot& s) { return s.moving; });
    ASSERT_NE(first, frames.end());
    const int from = static_cast<int>(first - frames.begin());
    // Keeps the indexing below inside the 90 recorded frames. At 12 frames per step the three
    // cells take 3 * 13 = 39 frames, counted from the first moving one.
    ASSERT_LE(from + 3 * (framesPerStep + 1), static_cast<int>(frames.size()));
    const int column0 = first->column;
    for (int cell = 0; cell < 3; ++cell) {
        // A cell takes one frame more than framesPerStep, the arrival frame. With 12 frames per
        // step and the walk starting at entry 0, the steps start at 0, 13 and 26 and arrive at 12,
        // 25 and 38.
        const int start = from + cell * (framesPerStep + 1);
        SCOPED_TRACE("cell " + std::to_string(cell));
        // The frame the key is taken: already moving, offset still 0.
        EXPECT_TRUE(frames[start].moving);
        EXPECT_EQ(frames[start].offsetX, 0);
        EXPECT_EQ(frames[start].column, column0 + cell);
        for (int k = 1; k < framesPerStep; ++k) {
            EXPECT_EQ(frames[start + k].offsetX, c.offsets[k - 1]) << "frame " << k;
            EXPECT_EQ(frames[start + k].offsetY, 0);
            // The column stays that of the cell being left for the whole step; only the offset
            // grows.
            EXPECT_EQ(frames[start + k].column, column0 + cell);
            EXPECT_TRUE(frames[start + k].moving);
        }
        // Arrival: the new cell, standing, no offset.
        const Snapshot& arrival = frames[start + framesPerStep];
        EXPECT_EQ(arrival.column, column0 + cell + 1);
        // Right is still held here, yet the player stands for this one frame; the next step is
        // taken in the frame after.
        EXPECT_FALSE(arrival.moving);
        EXPECT_EQ(arrival.offsetX, 0);
        EXPECT_EQ(arrival.stepTimer, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, WalkingSpeed,
    ::testing::Values(
        SpeedCase{"OwnForm12", 2, 5, 5, bodyChest, {2, 5, 8, 10, 13, 16, 18, 21, 24, 26, 29}},
        SpeedCase{"LuxuryChest8", 5, 3, 5, bodyLuxuryChest, {4, 8, 12, 16, 20, 24, 28}},
        SpeedCase{"CardboardBox6", 1, 12, 11, bodyBox, {5, 10, 16, 21, 26}}),
    [](const ::testing::TestParamInfo<SpeedCase>& info) { return info.param.name; });

struct DirectionCase {
    // Used both as the key name in the script and as the name of the test case.
    const char* key;
    // The step as a sign for each axis, and the facing it gives: 1 up, 2 right, 3 down, 4 left.
    int dColumn, dRow, facing;
};

class WalkingDirection : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(WalkingDirection, OffsetsCarryTheSignOfTheStep) {
    const DirectionCase& c = GetParam();
    ContentFixture content;
    startAt(content, 2, 10, 10);
    // The key is down for frame 3 alone, so the rest of the step has to run on without it.
    auto session = content.start(std::string(startPlay) + "3 3 " + c.key);
    session->runUntil(3);
    // Fourteen frames: entries 0 to 11 are the step, 12 is the arrival and 13 shows that no second
    // step follows.
    const std::vector<Snapshot> frames = runFrames(*session, 14);
    // The own form's offsets at 12 frames per step, with the 0 of the starting frame put in front
    // so that the index is the frame of the step.
    const int magnitudes[] = {0, 2, 5, 8, 10, 13, 16, 18, 21, 24, 26, 29};
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(frames[k].offsetX, c.dColumn * magnitudes[k]) << "frame " << k;
        EXPECT_EQ(frames[k].offsetY, c.dRow * magnitudes[k]) << "frame " << k;
        EXPECT_EQ(frames[k].facing, c.facing);
        EXPECT_EQ(frames[k].column, 10);
        EXPECT_EQ(frames[k].row, 10);
    }
    EXPECT_EQ(frames[12].column, 10 + c.dColumn);
    EXPECT_EQ(frames[12].row, 10 + c.dRow);
    EXPECT_EQ(frames[13].column, 10 + c.dColumn) << "the key was let go: one step only";
    EXPECT_FALSE(frames[13].moving);
}

INSTANTIATE_TEST_SUITE_P(Keys, WalkingDirection,
                         ::testing::Values(DirectionCase{"left", -1, 0, 4},
                                           DirectionCase{"right", 1, 0, 2},
                                           DirectionCase{"up", 0, -1, 1},
                                           DirectionCase{"down", 0, 1, 3}),
                         [](const ::testing::TestParamInfo<DirectionCase>& info) {
                             return std::string(info.param.key);
                         });

struct PriorityCase {
    // The order in which the keys are written must not matter: "down left right up" still goes
    // left.
    const char* keys;
    int facing, dColumn, dRow;
};

class KeyPriority : public ::testing::TestWithParam<PriorityCase> {};

TEST_P(KeyPriority, LeftBeatsRightBeatsUpBeatsDown) {
    const PriorityCase& c = GetParam();
    ContentFixture content;
    startAt(content, 2, 10, 10);
    auto session = content.start(std::string(startPlay) + "3 3 " + c.keys);
    // Runs frames 3 to 15, thirteen in all, so the last one is the arrival and the column and row
    // are already those of the new cell.
    session->runUntil(3 + 13);
    EXPECT_EQ(gameState.facing, c.facing);
    EXPECT_EQ(gameState.column, 10 + c.dColumn);
    EXPECT_EQ(gameState.row, 10 + c.dRow);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyPriority,
                         ::testing::Values(PriorityCase{"left up", 4, -1, 0},
                                           PriorityCase{"left right", 4, -1, 0},
                                           PriorityCase{"right up", 2, 1, 0},
                                           PriorityCase{"right down", 2, 1, 0},
                                           PriorityCase{"up down", 1, 0, -1},
                                           PriorityCase{"down left right up", 4, -1, 0}),
                         [](const ::testing::TestParamInfo<PriorityCase>& info) {
                             // The key lists contain spaces, which GoogleTest does not allow in
                             // the name of a case.
                             return readableName(info.param.keys);
                         });

TEST(Walking, LeftAgainstAWallTurnsThePlayerAndUpIsNeverTaken) {
    ContentFixture content;
    startAt(content, 2, 10, 10);
    // The position is column first, then row: this is the cell just left of the player. The cell
    // above is left alone, so only the priority of left keeps the player from going up.
    content.setWall(2, {{{9, 10}, 40}});
    auto session = content.start(std::string(startPlay) + "3 60 left up");
    session->runUntil(3);
    for (const Snapshot& s : runFrames(*session, 50)) {
        EXPECT_EQ(s.facing, 4);
        EXPECT_FALSE(s.moving);
        EXPECT_EQ(s.column, 10);
        EXPECT_EQ(s.row, 10);
    }
}

TEST(Walking, AnyNonZeroWallChipBlocksAndAZeroChipDoesNot) {
    ContentFixture content;
    startAt(content, 2, 10, 10);
    // Right of the player a wall; below, floor chip 5 under wall chip 0 is open.
    content.setWall(2, {{{11, 10}, 299}});
    content.writeGrid("マップ/yuka2.csv", 1, {{{10, 11}, 5}});
    auto session = content.start(std::string(startPlay) + "3 40 right\n41 41 down");
    session->runUntil(3);
    // Covers frames 3 to 40, exactly as long as right is held.
    for (const Snapshot& s : runFrames(*session, 38)) {
        EXPECT_EQ(s.column, 10);
        EXPECT_FALSE(s.moving);
        EXPECT_EQ(s.facing, 2);
    }
    // Down is pressed in frame 41 and the step arrives in frame 53, the last one run here.
    session->runUntil(41 + 13);
    EXPECT_EQ(gameState.row, 11);
}

TEST(Walking, AVesselInAnotherRoomDoesNotBlock) {
    ContentFixture content;
    // The cardboard box stands in room 1 at (13, 11); the player walks over (13, 11) of
    // room 2.
    startAt(content, 2, 12, 11);
    auto session = content.start(std::string(startPlay) + "3 3 right");
    session->runUntil(3 + 13);
    EXPECT_EQ(gameState.room, 2);
    EXPECT_EQ(gameState.column, 13);
    // Still the starting body and not entering: the box at the same column and row of room 1 had
    // no effect.
    EXPECT_EQ(gameState.body, bodyChest);
    EXPECT_FALSE(gameState.entering);
}

TEST(Walking, AnActiveVesselInTheRoomBlocksTheStep) {
    ContentFixture content;
    // The bottle stands at (5, 4) of room 0: pressing toward it turns the player and
    // begins entering, but never steps.
    startAt(content, 0, 4, 4);
    auto session = content.start(std::string(startPlay) + "3 12 right");
    session->runUntil(3);
    for (const Snapshot& s : runFrames(*session, 10)) {
        EXPECT_FALSE(s.moving);
        EXPECT_EQ(s.column, 4);
        EXPECT_EQ(s.offsetX, 0);
        EXPECT_EQ(s.facing, 2);
    }
}

struct EdgeCase {
    // Cells run from column 0 to 23 and row 0 to 17, so each case starts on the border and pushes
    // outward.
    int column, row;
    const char* key;
    int facing;
};

class GridEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(GridEdge, ANeighbourOffTheGridBlocks) {
    const EdgeCase& c = GetParam();
    ContentFixture content;
    startAt(content, 2, c.column, c.row);
    auto session = content.start(std::string(startPlay) + "3 40 " + c.key);
    session->runUntil(3);
    for (const Snapshot& s : runFrames(*session, 38)) {
        EXPECT_EQ(s.column, c.column);
        EXPECT_EQ(s.row, c.row);
        EXPECT_FALSE(s.moving);
        // The step is refused but the turn is not: the player faces the edge while standing still.
        EXPECT_EQ(s.facing, c.facing);
    }
}

INSTANTIATE_TEST_SUITE_P(Corners, GridEdge,
                         ::testing::Values(EdgeCase{0, 0, "left", 4}, EdgeCase{0, 0, "up", 1},
                                           EdgeCase{23, 17, "right", 2},
                                           EdgeCase{23, 17, "down", 3}, EdgeCase{0, 17, "down", 3},
                                           EdgeCase{23, 0, "up", 1}),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) {
                             const EdgeCase& c = info.param;
                             // Gives names such as Column23Row17_right; the position is needed
                             // because some keys occur twice.
                             return "Column" + std::to_string(c.column) + "Row" +
                                    std::to_string(c.row) + "_" + c.key;
                         });

TEST(RoomDrawing, AtTheTopLeftCornerNothingIsDrawnLeftOrAboveThePlayer) {
    ContentFixture content;
    startAt(content, 2, 0, 0);
    auto session = content.start(startPlay);
    session->runUntil(3);
    const auto chips = chipDraws(*session);
    // Two draws, floor and wall, for each of the 24 by 18 cells, 864 in all. Cells with wall chip
    // 0 are drawn too, and so are cells far outside the picture.
    ASSERT_EQ(chips.size(), 2u * 24 * 18);
    // Cell (0, 0), floor under wall, at the player's spot.
    EXPECT_EQ(chips[0], (ImageDraw{"Image/mapchip.bmp", 1, 304, 224}));
    EXPECT_EQ(chips[1], (ImageDraw{"Image/mapchip.bmp", 0, 304, 224}));
    // The extremes are taken over all chips, so one stray chip left of or above the player would
    // show.
    const auto [minX, maxX] = std::minmax_element(
        chips.begin(), chips.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(
        chips.begin(), chips.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
    EXPECT_EQ(minX->x, 304);
    EXPECT_EQ(minY->y, 224);
    // Column 23 lands at 304 + 736 = 1040 and row 17 at 224 + 544 = 768: the chips spread 32
    // pixels apart from the player's spot.
    EXPECT_EQ(maxX->x, 304 + 23 * 32);
    EXPECT_EQ(maxY->y, 224 + 17 * 32);
}

TEST(RoomDrawing, AtTheBottomRightCornerTheRoomEndsAtTheCentre) {
    ContentFixture content;
    startAt(content, 2, 23, 17);
    auto session = content.start(startPlay);
    session->runUntil(3);
    const auto chips = chipDraws(*session);
    ASSERT_EQ(chips.size(), 2u * 24 * 18);
    // The room's last cell is drawn last, at the player's spot; the room ends at 336, 256.
    EXPECT_EQ(chips.back(), (ImageDraw{"Image/mapchip.bmp", 0, 304, 224}));
    // A chip is 32 pixels wide and high, so the player's own cell at (304, 224) reaches to (336,
    // 256), and no chip may pass that.
    for (const ImageDraw& chip : chips) {
        EXPECT_LE(chip.x + 32, 336);
        EXPECT_LE(chip.y + 32, 256);
    }
    // Cell (0, 0) is drawn first even here, at (-432, -320), outside the picture.
    EXPECT_EQ(chips.front().x, 304 - 23 * 32);
    EXPECT_EQ(chips.front().y, 224 - 17 * 32);
}

TEST(RoomDrawing, EachCellIsItsFloorChipThenItsWallChipWhereTheGridSaysRowAndColumn) {
    ContentFixture content;
    startAt(content, 2, 10, 10);
    // Line 3 of the wall file, cell 7, is row 3, column 7.
    content.setWall(2, {{{7, 3}, 9}});
    content.writeGrid("マップ/yuka2.csv", 1, {{{7, 3}, 5}});
    auto session = content.start(startPlay);
    session->runUntil(3);
    // The grids are indexed by room, column, row, the reverse of the file, where a line is a row.
    EXPECT_EQ(wallGrid[2][7][3], 9);
    EXPECT_EQ(floorGrid[2][7][3], 5);
    const auto chips = chipDraws(*session);
    // A cell's place is the player's spot plus 32 pixels for each cell of distance: three columns
    // left gives x = 208, seven rows up gives y = 0.
    const int x = 304 + 32 * (7 - 10);
    const int y = 224 + 32 * (3 - 10);
    const auto at = std::find(chips.begin(), chips.end(), ImageDraw{"Image/mapchip.bmp", 5, x, y});
    ASSERT_NE(at, chips.end());
    // Makes sure there is a next draw before it is looked at; it must be the wall chip, which has
    // to cover the floor and not the other way round.
    ASSERT_NE(at + 1, chips.end());
    EXPECT_EQ(*(at + 1), (ImageDraw{"Image/mapchip.bmp", 9, x, y}));
    // Columns run outside, rows inside: cell (0, 1) follows cell (0, 0).
    EXPECT_EQ(chips[2].x, chips[0].x);
    // Each cell takes two draws, so entry 2 is the floor of the second cell. By the same count,
    // cell (7, 3) is number 7 * 18 + 3 = 129 and starts at entry 258.
    EXPECT_EQ(chips[2].y, chips[0].y + 32);
}

TEST(RoomDrawing, AGridFileWithMoreLinesAndCellsIsCutTo18By24) {
    ContentFixture content;
    std::string text;
    for (int r = 0; r < 20; ++r) {
        std::vector<int> line;
        // The value spells out its place: row 3, column 7 holds 307. Swapped axes would give 703
        // there, and a cut line running on into the next row would show as well.
        for (int c = 0; c < 30; ++c) line.push_back(r * 100 + c);
        text += joinCsvLine(line) + "\r\n";
    }
    content.write("マップ/map4.csv", text);
    auto session = content.start();
    // One frame is enough, since the grids are read by then; no key script is needed.
    session->runUntil(1);
    for (int c = 0; c < 24; ++c) {
        for (int r = 0; r < 18; ++r) ASSERT_EQ(wallGrid[4][c][r], r * 100 + c);
    }
}

struct GlideCase {
    const char* key;
    // The opposite sign of the step: walking right moves the room 16 pixels left.
    int shiftX, shiftY;  // how far every cell moves on screen at offset magnitude 16
};

class RoomGlide : public ::testing::TestWithParam<GlideCase> {};

// Frame 0 of a step shows the room at rest; frame 6 (offset 16 at 12 frames per step)
// shows every chip and vessel moved against the step, the player where it was.
TEST_P(RoomGlide, TheRoomAndItsVesselsGlideUnderThePlayer) {
    const GlideCase& c = GetParam();
    ContentFixture content;
    // No link is set, so the player stays on the start cell of room 0, where the vessels are, and
    // the key can already be taken in frame 2.
    auto session = content.start(std::string(startPlay) + "2 2 " + c.key);
    session->runUntil(3);
    ASSERT_TRUE(gameState.moving);
    const auto restDraws = session->draws();
    session->runUntil(3 + 6);
    // One of the two offsets is 0 in a straight step, so the size of their sum is the size of the
    // other.
    ASSERT_EQ(std::abs(gameState.offsetX + gameState.offsetY), 16);
    const auto stepDraws = session->draws();

    const auto restImages = imageDraws(restDraws);
    const auto stepImages = imageDraws(stepDraws);
    // Equal numbers of draws in the same order are what allows the two frames to be compared entry
    // by entry below.
    ASSERT_EQ(restImages.size(), stepImages.size());
    const ImageDraw player = playerDraw(stepDraws);
    EXPECT_EQ(player.x, 304);
    EXPECT_EQ(player.y, 224);
    // Leaves out the last draw, the player's, which does not shift and is checked above.
    for (size_t i = 0; i + 1 < restImages.size(); ++i) {
        ImageDraw moved = restImages[i];
        moved.x += c.shiftX;
        moved.y += c.shiftY;
        EXPECT_EQ(stepImages[i], moved) << "draw " << i;
    }
    // The vessels of room 0 (the bottle, and the maid off the grid) move with the room.
    EXPECT_EQ(vesselDraws(stepDraws).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Steps, RoomGlide,
                         ::testing::Values(GlideCase{"right", -16, 0}, GlideCase{"left", 16, 0},
                                           GlideCase{"up", 0, 16}, GlideCase{"down", 0, -16}),
                         [](const ::testing::TestParamInfo<GlideCase>& info) {
                             return std::string(info.param.key);
                         });

}  // namespace
