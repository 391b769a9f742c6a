// Entering vessels and the bottle's slide, frame by frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "records/game_state.h"
#include "records/room_grids.h"
#include "support/draw_queries.h"
#include "support/fixture.h"

namespace {

// A link on the start cell carries the player in the first frame of play (frame 2).
std::vector<int> startLink(int room, int column, int row) {
    // The first three numbers are the cell the link leaves from, (3, 3) of room 0, where a new
    // game puts the player; the last three are where it leads.
    return {0, 3, 3, room, column, row};
}

// The start column is one less than the vessel's, so a single Right in frame 3 meets the vessel:
// for the bottle at (5, 4) the start is (4, 4).
struct EnterCase {
    const char* name;
    int room, column, row;  // the player's start, left of the vessel
    int body, framesPerStep;
    std::string_view sheet;
    int standingRight;  // the new body's standing cell facing right
};

class EnteringEachVessel : public ::testing::TestWithParam<EnterCase> {};

TEST_P(EnteringEachVessel, TenFramesOfTheMarkThenTheSwap) {
    const EnterCase& c = GetParam();
    ContentFixture content;
    content.setLinks({startLink(c.room, c.column, c.row)});
    // One frame of Right starts it; letting go does not stop it. Right again at 14 steps.
    auto session = content.start(std::string(startPlay) + "3 3 right\n14 14 right");
    // runUntil(n) stops before frame n, so the next runFrame is frame n itself. Here the loop's
    // first runFrame is frame 3, the one that takes the Right key.
    session->runUntil(3);
    // The mark crosses one 32-pixel cell in ten frames, rounded down: frame n of the entering,
    // counted from 0, gives n * 32 / 10. So n = 4 gives 12 (from 12.8) and n = 5 gives 16.
    const int marks[] = {0, 3, 6, 9, 12, 16, 19, 22, 25, 28};
    for (int frame = 3; frame <= 12; ++frame) {
        session->runFrame();
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_TRUE(gameState.entering);
        EXPECT_FALSE(gameState.moving);
        EXPECT_EQ(gameState.column, c.column);
        EXPECT_EQ(gameState.facing, 2);
        EXPECT_EQ(gameState.targetVessel, c.body);
        const auto& draws = session->draws();
        const auto circles = circleDraws(draws);
        // This has to be fatal: the scan for the circle further down has no end test of its own
        // and counts on one being in the list.
        ASSERT_EQ(circles.size(), 1u);
        EXPECT_EQ(circles[0].x, 320 + marks[frame - 3]);
        EXPECT_EQ(circles[0].y, 240);
        EXPECT_EQ(circles[0].radius, 10);
        EXPECT_EQ(circles[0].rgb, (std::array<int, 3>{0, 0, 0}));
        EXPECT_TRUE(circles[0].filled);
        // Over the room, under the vessel and the player.
        size_t circleAt = 0;
        while (draws[circleAt].kind != platform::DrawOp::Kind::circle) ++circleAt;
        EXPECT_EQ(draws[circleAt - 1].src, chipSheetFile);
        EXPECT_EQ(draws[circleAt + 1].src, c.sheet) << "the vessel next";
        // Still the own form, standing, facing the vessel.
        EXPECT_EQ(playerDraw(draws), (ImageDraw{"Image/takarabako.png", 1, 304, 224}));
    }

    session->runFrame();  // frame 13: the swap
    EXPECT_FALSE(gameState.entering);
    EXPECT_EQ(gameState.column, c.column + 1);
    EXPECT_EQ(gameState.row, c.row);
    EXPECT_EQ(gameState.room, c.room);
    EXPECT_EQ(gameState.body, c.body);
    EXPECT_EQ(gameState.framesPerStep, c.framesPerStep);
    EXPECT_EQ(gameState.facing, 2);
    // The swap works both ways: the entered vessel's slot goes inactive, and the own form, which
    // had no active vessel while it was worn, gets one at the cell the player has just left.
    EXPECT_FALSE(vessels[c.body].active);
    EXPECT_TRUE(vessels[bodyChest].active);
    EXPECT_EQ(vessels[bodyChest].room, c.room);
    EXPECT_EQ(vessels[bodyChest].column, c.column);
    EXPECT_EQ(vessels[bodyChest].row, c.row);
    EXPECT_TRUE(circleDraws(session->draws()).empty());
    // The own form left behind shows the chest sheet's first cell, one cell left.
    const auto left = vesselDraws(session->draws());
    EXPECT_NE(std::find(left.begin(), left.end(), ImageDraw{"Image/takarabako.png", 0, 272, 224}),
              left.end());
    EXPECT_EQ(playerDraw(session->draws()),
              (ImageDraw{std::string(c.sheet), c.standingRight, 304, 224}));

    // The new speed: a step taken in frame 14 arrives in frame 14 + framesPerStep.
    session->runUntil(14 + c.framesPerStep);
    // The last frame run is the one before the arrival, so the column still holds the old cell.
    // For the box, frames 14 to 19 leave it at 13 and frame 20 makes it 14.
    EXPECT_EQ(gameState.column, c.column + 1);
    session->runFrame();
    EXPECT_EQ(gameState.column, c.column + 2);
    EXPECT_EQ(gameState.moving, c.body == bodyBottle) << "only the bottle slides on";
}

INSTANTIATE_TEST_SUITE_P(
    Vessels, EnteringEachVessel,
    ::testing::Values(EnterCase{"Bottle", 0, 4, 4, bodyBottle, 12, bottleSheetFile, 0},
                      EnterCase{"CardboardBox", 1, 12, 11, bodyBox, 6, boxSheetFile, 0},
                      EnterCase{"LuxuryChest", 5, 3, 5, bodyLuxuryChest, 8, luxuryChestSheetFile,
                                2}),
    [](const ::testing::TestParamInfo<EnterCase>& info) { return info.param.name; });

// After the first swap the player is the box at (13, 11) with the own form at (12, 11), so Left in
// frame 14 enters it. The box's slot comes back into use at the cell it leaves.
TEST(Entering, TheOwnFormLeftBehindCanBeEnteredAgain) {
    ContentFixture content;
    content.setLinks({startLink(1, 12, 11)});
    auto session = content.start(std::string(startPlay) + "3 3 right\n14 14 left");
    session->runUntil(14);
    ASSERT_EQ(gameState.body, bodyBox);
    session->runUntil(25);
    EXPECT_FALSE(gameState.entering) << "entering began in frame 14 and ends in frame 24";
    EXPECT_EQ(gameState.body, bodyChest);
    EXPECT_EQ(gameState.framesPerStep, 12);
    EXPECT_EQ(gameState.column, 12);
    EXPECT_EQ(gameState.facing, 4);
    EXPECT_TRUE(vessels[bodyBox].active);
    EXPECT_EQ(vessels[bodyBox].room, 1);
    EXPECT_EQ(vessels[bodyBox].column, 13);
    EXPECT_EQ(vessels[bodyBox].row, 11);
    EXPECT_FALSE(vessels[bodyChest].active);
}

struct TwoVesselsCase {
    const char* name;
    int boxColumn, boxRow, luxuryColumn, luxuryRow;
    int facing, column, row;  // where the luxury chest (the higher index) is
};

class TwoVessels : public ::testing::TestWithParam<TwoVesselsCase> {};

// The two cases exchange the sides of the vessels while both keys stay held, so one of them would
// fail if the order of the keys, not the index, picked the target.
TEST_P(TwoVessels, TheHigherIndexIsEnteredWhicheverKeyWins) {
    const TwoVesselsCase& c = GetParam();
    ContentFixture content;
    auto session = content.start(std::string(startPlay) + "2 20 right down");
    // The vessels are moved only now because starting a new game writes their placement and would
    // undo an earlier change. Frame 2 is the first frame of play, so both keys already meet a
    // neighbour in it.
    session->runUntil(2);
    // Both stand next to the start cell (3, 3) of room 0.
    vessels[bodyBox] = {true, c.boxColumn, c.boxRow, 0};
    vessels[bodyLuxuryChest] = {true, c.luxuryColumn, c.luxuryRow, 0};
    session->runFrame();
    EXPECT_TRUE(gameState.entering);
    EXPECT_EQ(gameState.targetVessel, bodyLuxuryChest);
    EXPECT_EQ(gameState.facing, c.facing);
    session->runUntil(13);
    EXPECT_EQ(gameState.body, bodyLuxuryChest);
    EXPECT_EQ(gameState.column, c.column);
    EXPECT_EQ(gameState.row, c.row);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, TwoVessels,
    ::testing::Values(TwoVesselsCase{"LuxuryRightBoxBelow", 3, 4, 4, 3, 2, 4, 3},
                      TwoVesselsCase{"LuxuryBelowBoxRight", 4, 3, 3, 4, 3, 3, 4}),
    [](const ::testing::TestParamInfo<TwoVesselsCase>& info) { return info.param.name; });

TEST(Entering, AKeyTowardAnotherVesselTurnsAndRetargetsWithTheTimeAlreadyCounted) {
    ContentFixture content;
    auto session = content.start(std::string(startPlay) + "2 5 right\n6 20 down");
    session->runUntil(2);
    vessels[bodyBox] = {true, 4, 3, 0};
    vessels[bodyLuxuryChest] = {true, 3, 4, 0};
    session->runUntil(6);
    EXPECT_EQ(gameState.targetVessel, bodyBox);
    session->runFrame();  // frame 6
    EXPECT_EQ(gameState.targetVessel, bodyLuxuryChest);
    EXPECT_EQ(gameState.facing, 3);
    // The timer was 0 in frame 2 and is 4 in frame 6: turning to another vessel keeps the count.
    // The mark therefore changes direction at 4 * 32 / 10 = 12 pixels, now down instead of right.
    EXPECT_EQ(gameState.stepTimer, 4);
    const auto circles = circleDraws(session->draws());
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].x, 320);
    EXPECT_EQ(circles[0].y, 240 + 12);
    // The swap still comes in frame 12, ten frames after the first key. A count restarted in frame
    // 6 would end in frame 16 and leave the old body here.
    session->runUntil(13);
    EXPECT_EQ(gameState.body, bodyLuxuryChest);
    EXPECT_EQ(gameState.row, 4);
}

TEST(Entering, AStepTakenByAHigherKeyPreventsEnteringThatFrame) {
    ContentFixture content;
    // Above the bottle (5, 4), Left and Down held: Left steps away, Down never enters.
    content.setLinks({startLink(0, 5, 3)});
    // The step left starts in frame 3 and arrives 12 frames later, in frame 15. By then the player
    // is at (4, 3), with no vessel below, so the Down held from frame 4 has nothing to enter.
    auto session = content.start(std::string(startPlay) + "3 3 left down\n4 20 down");
    session->runUntil(3);
    for (int frame = 3; frame < 16; ++frame) {
        session->runFrame();
        EXPECT_FALSE(gameState.entering) << "frame " << frame;
    }
    EXPECT_EQ(gameState.column, 4);
}

TEST(Entering, CanBeginInTheFrameAStepArrives) {
    ContentFixture content;
    content.setLinks({startLink(0, 5, 2)});
    auto session = content.start(std::string(startPlay) + "3 30 down");
    // The step from (5, 2) starts in frame 3 and arrives in frame 15. With the key still held,
    // that frame both ends the step and starts the entering at timer 0; the swap follows in frame
    // 25.
    session->runUntil(15);
    EXPECT_TRUE(gameState.moving);
    EXPECT_FALSE(gameState.entering);
    session->runFrame();  // frame 15: arrival at (5, 3), above the bottle
    EXPECT_EQ(gameState.row, 3);
    EXPECT_FALSE(gameState.moving);
    EXPECT_TRUE(gameState.entering);
    EXPECT_EQ(gameState.stepTimer, 0);
    session->runUntil(26);
    EXPECT_EQ(gameState.body, bodyBottle);
    EXPECT_EQ(gameState.row, 4);
}

// A vessel is placed relative to the player at (3, 3): x = 304 + 32 * (column - 3), y = 224 + 32 *
// (row - 3). The bottle at (5, 4) gives (368, 256); the maid at (-1, -11) gives (176, -224) and is
// drawn although that lies above the screen.
TEST(VesselDrawing, EveryActiveVesselOfTheRoomShowsItsFirstCell) {
    ContentFixture content;
    auto session = content.start(startPlay);
    session->runUntil(3);
    // The bottle at (5, 4) and the maid, off the grid, with the chest's image.
    EXPECT_EQ(vesselDraws(session->draws()),
              (std::vector<ImageDraw>{{"Image/binn.png", 0, 368, 256},
                                      {"Image/takarabako.png", 0, 176, -224}}));
}

// --- The bottle's slide ----------------------------------------------------------------

struct SlideCase {
    const char* name;
    std::vector<std::vector<int>> links;  // besides the start link
    std::map<int, std::map<std::pair<int, int>, int>> walls;
    std::optional<Vessel> box;  // the cardboard box moved before play
    int room, column, row;      // where the slide ends
};

class BottleSlide : public ::testing::TestWithParam<SlideCase> {};

// The player enters the bottle at (5, 4) of room 0 from the left (frame 13) and pushes
// it right in frame 14; Up held meanwhile changes nothing.
TEST_P(BottleSlide, SlidesOnUntilTheNextCellIsBlocked) {
    const SlideCase& c = GetParam();
    ContentFixture content;
    std::vector<std::vector<int>> links = {startLink(0, 4, 4)};
    links.insert(links.end(), c.links.begin(), c.links.end());
    content.setLinks(links);
    for (const auto& [room, cells] : c.walls) content.setWall(room, cells);
    auto session = content.start(std::string(startPlay) + "3 3 right\n14 14 right\n20 30 up");
    session->runUntil(2);
    if (c.box) vessels[bodyBox] = *c.box;
    session->runUntil(14);
    ASSERT_EQ(gameState.body, bodyBottle);

    bool stopped = false;
    // The bound of 400 ends a slide that would not stop. The longest case, 18 cells from column 5
    // to 23, arrives in frame 14 + 18 * 13 - 1 = 247.
    for (int frame = 14; frame < 400 && !stopped; ++frame) {
        session->runFrame();
        SCOPED_TRACE("frame " + std::to_string(frame));
        // Never on a blocked cell of the room it is in, never off the grid.
        ASSERT_TRUE(isInsideRoom(gameState.column, gameState.row));
        ASSERT_EQ(wallGrid[gameState.room][gameState.column][gameState.row], 0);
        EXPECT_EQ(gameState.facing, 2);
        stopped = !gameState.moving;
        // Frame 14 leaves the timer at 1, frame 25 at 12, and the arrival in frame 26 puts it to
        // 0; frame 27 has 1 again. That makes 13 frames a cell although framesPerStep is 12.
        if (!stopped) {
            // Every cell takes 13 frames, also after a link.
            EXPECT_EQ(gameState.stepTimer, (frame - 14) % 13 + 1 == 13 ? 0 : (frame - 14) % 13 + 1);
        }
    }
    ASSERT_TRUE(stopped);
    EXPECT_EQ(gameState.room, c.room);
    EXPECT_EQ(gameState.column, c.column);
    EXPECT_EQ(gameState.row, c.row);
    EXPECT_EQ(gameState.stepColumn, 0);
    EXPECT_EQ(gameState.stepTimer, 0);
    EXPECT_EQ(gameState.offsetX, 0);
    // Twenty frames are more than the 13 a cell takes, so a slide that resumed would have changed
    // the column by now.
    session->runUntil(session->framesRun() + 20);
    EXPECT_EQ(gameState.column, c.column) << "it stays stopped";
}

// The link cases separate two checks. A wall beyond the destination stops the bottle there, and so
// does a wall at (9, 4) of room 0, beyond the link's cell, even though the next cell in room 3 is
// free: the old room's neighbour counts as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, BottleSlide,
    ::testing::Values(
        SlideCase{"StopsBeforeAWall", {}, {{0, {{{10, 4}, 3}}}}, std::nullopt, 0, 9, 4},
        SlideCase{"StopsAtTheGridEdge", {}, {}, std::nullopt, 0, 23, 4},
        SlideCase{"StopsBeforeAVessel", {}, {}, Vessel{true, 8, 4, 0}, 0, 7, 4},
        SlideCase{"AVesselInAnotherRoomDoesNotStopIt", {}, {}, Vessel{true, 8, 4, 1}, 0, 23, 4},
        SlideCase{"GoesOnInTheRoomALinkLeadsTo",
                  {{0, 8, 4, 3, 2, 10}},
                  {{3, {{{7, 10}, 3}}}},
                  std::nullopt,
                  3,
                  6,
                  10},
        SlideCase{"StopsAtTheLinkDestinationBeforeAWall",
                  {{0, 8, 4, 3, 2, 10}},
                  {{3, {{{3, 10}, 3}}}},
                  std::nullopt,
                  3,
                  2,
                  10},
        SlideCase{"StopsAtTheLinkDestinationAtTheGridEdge",
                  {{0, 8, 4, 3, 23, 10}},
                  {},
                  std::nullopt,
                  3,
                  23,
                  10},
        SlideCase{"StoppedByTheOldRoomStandsAtTheLinkDestination",
                  {{0, 8, 4, 3, 2, 10}},
                  {{0, {{{9, 4}, 3}}}},
                  std::nullopt,
                  3,
                  2,
                  10},
        // The second link of a chain moves the bottle a frame into its next cell.
        SlideCase{"StopsAtTheEndOfALinkChainBeforeAWall",
                  {{0, 8, 4, 3, 2, 10}, {3, 2, 10, 4, 5, 5}},
                  {{4, {{{6, 5}, 3}}}},
                  std::nullopt,
                  4,
                  5,
                  5}),
    [](const ::testing::TestParamInfo<SlideCase>& info) { return info.param.name; });

TEST(BottleSlideFrames, ArrivalsEveryThirteenFramesWithTheLinkInTheArrivalFrame) {
    ContentFixture content;
    content.setLinks({startLink(0, 4, 4), {0, 8, 4, 3, 2, 10}});
    content.setWall(3, {{{5, 10}, 3}});
    auto session = content.start(std::string(startPlay) + "3 3 right\n14 14 right");
    struct Expected {
        int frame, room, column;
        bool moving;
    };
    // Arrivals fall in frames 26, 39, 52, 65 and 78; the frames just before three of them pin the
    // change to its frame. In frame 52 the bottle reaches (8, 4) and the link takes it to room 3
    // at once, so column 8 does not appear.
    const Expected expected[] = {
        {14, 0, 5, true}, {25, 0, 5, true},  {26, 0, 6, true},  {39, 0, 7, true},
        {51, 0, 7, true}, {52, 3, 2, true},  {53, 3, 2, true},  {65, 3, 3, true},
        {77, 3, 3, true}, {78, 3, 4, false}, {90, 3, 4, false},
    };
    for (const Expected& e : expected) {
        session->runUntil(e.frame + 1);
        SCOPED_TRACE("frame " + std::to_string(e.frame));
        EXPECT_EQ(gameState.room, e.room);
        EXPECT_EQ(gameState.column, e.column);
        EXPECT_EQ(gameState.row, e.room == 0 ? 4 : 10);
        EXPECT_EQ(gameState.moving, e.moving);
    }
}

}  // namespace

namespace {

class NewGameMidway : public ::testing::TestWithParam<int> {};

// Esc in the middle of an entering (frame 8) or of a bottle slide (frame 30).
TEST_P(NewGameMidway, LeavesNoTraceOfTheEnteringOrTheSlide) {
    const int escFrame = GetParam();
    ContentFixture content;
    content.setLinks({startLink(0, 4, 4)});
    auto session =
        content.start(std::string(startPlay) + "3 3 right\n14 14 right\n" +
                      std::to_string(escFrame) + " " + std::to_string(escFrame) + " esc");
    session->runUntil(escFrame);
    ASSERT_TRUE(gameState.entering || gameState.moving);
    session->runUntil(escFrame + 2);  // Esc, then the new game
    const GameState& g = gameState;
    // Facing 3 is down, body 0 the own form, and -1 means no target vessel. The player is still at
    // (3, 3) because the start link acts in the first frame of play, which has not run yet.
    EXPECT_EQ(
        std::vector<int>({g.room, g.column, g.row, g.stepColumn, g.stepRow, g.facing, g.stepTimer,
                          g.offsetX, g.offsetY, g.framesPerStep, g.body, g.targetVessel}),
        (std::vector<int>{0, 3, 3, 0, 0, 3, 0, 0, 0, 12, 0, -1}));
    EXPECT_FALSE(g.moving);
    EXPECT_FALSE(g.entering);
    // Each row is active, room, column, row. Slot 0 is the own form, inactive because the player
    // wears it. By frame 30 the swap has made it active and emptied slot 1, so the new game has to
    // restore both.
    const std::vector<std::vector<int>> placement = {
        {0, 0, 13, 13}, {1, 0, 5, 4}, {1, 1, 13, 11}, {1, 5, 4, 5}, {1, 0, -1, -11}};
    for (int i = 0; i < vesselCount; ++i) {
        const Vessel& v = vessels[i];
        EXPECT_EQ(std::vector<int>({v.active ? 1 : 0, v.room, v.column, v.row}), placement[i])
            << "vessel " << i;
    }
}

// Frame 8 lies within the entering of frames 3 to 12, frame 30 within the slide's second cell,
// frames 27 to 39.
INSTANTIATE_TEST_SUITE_P(Frames, NewGameMidway, ::testing::Values(8, 30));

}  // namespace
