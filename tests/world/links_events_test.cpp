// Room links, map events, and level files that are missing, short or out of range.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "records/game_state.h"
#include "records/room_grids.h"
#include "story/message_window.h"
#include "support/draw_queries.h"
#include "support/fixture.h"
#include "support/param_names.h"
#include "world/room_links.h"

namespace {

struct Place {
    int room, column, row;
    friend bool operator==(const Place&, const Place&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Place& p) {
        return out << "room " << p.room << " (" << p.column << ", " << p.row << ")";
    }
};

// Copies the player's cell out of the shared game state. During a step this is still the cell
// being left; column and row change on arrival.
Place place() {
    return {gameState.room, gameState.column, gameState.row};
}

// --- Links ---------------------------------------------------------------------------

// One step right from the start cell (3, 3) of room 0 arrives on (4, 3) in frame 14.
constexpr const char* stepRightOnce = "2 2 right\n";

// Both links start at (4, 3), so landing on (5, 5) of room 1 shows that the earlier row is used.
// After frame 13 the player still counts as on (3, 3); one frame later it is already in room 1.
TEST(RoomLinks, TheFirstLinkOfASourceCellWins) {
    ContentFixture content;
    content.setLinks({{0, 4, 3, 1, 5, 5}, {0, 4, 3, 2, 6, 6}});
    auto session = content.start(std::string(startPlay) + stepRightOnce);
    session->runUntil(14);
    EXPECT_EQ(place(), (Place{0, 3, 3}));
    session->runFrame();
    EXPECT_EQ(place(), (Place{1, 5, 5})) << "moved in the frame of arrival";
    // Drawn in the destination room in that frame: the box of room 1 at (13, 11).
    const auto vessels = vesselDraws(session->draws());
    // The player is drawn at (304, 224) and cells are 32 pixels apart. The box is 13 - 5 = 8
    // columns right and 11 - 5 = 6 rows down, so it belongs at (560, 416).
    EXPECT_EQ(vessels,
              (std::vector<ImageDraw>{{"Image/dannbo.png", 0, 304 + 32 * 8, 224 + 32 * 6}}));
    session->runUntil(30);
    EXPECT_EQ(place(), (Place{1, 5, 5}));
}

// The first link ends on the second one's source. Following both at once would record room 2
// first; expected is room 1 after frame 14, room 2 after frame 15 and no change after frame 16.
TEST(RoomLinks, AChainMovesOneLinkPerFrame) {
    ContentFixture content;
    content.setLinks({{0, 4, 3, 1, 5, 5}, {1, 5, 5, 2, 7, 7}});
    auto session = content.start(std::string(startPlay) + stepRightOnce);
    session->runUntil(14);
    std::vector<Place> seen;
    for (int frame = 14; frame <= 16; ++frame) {
        session->runFrame();
        seen.push_back(place());
    }
    EXPECT_EQ(seen, (std::vector<Place>{{1, 5, 5}, {2, 7, 7}, {2, 7, 7}}));
}

// The link leads back to its own source, so it can match again in every frame spent there. That
// must not block the next step: the press in frame 30 arrives in frame 42, the last frame that
// runUntil(43) runs.
TEST(RoomLinks, ASelfLinkKeepsThePlayerWhereItIsAndLetsItWalkOff) {
    ContentFixture content;
    content.setLinks({{0, 4, 3, 0, 4, 3}});
    auto session = content.start(std::string(startPlay) + stepRightOnce + "30 30 right");
    for (int frame = 0; frame < 30; ++frame) {
        session->runFrame();
        if (frame >= 14) {
            EXPECT_EQ(place(), (Place{0, 4, 3})) << "frame " << frame;
        }
    }
    session->runUntil(43);
    EXPECT_EQ(place(), (Place{0, 5, 3}));
}

// The first link puts the player beside the bottle. The press in frame 3 begins the entry and
// frame 13 completes it; until then the player counts as on (4, 4). In frame 13 it takes over the
// bottle's cell and then the link from there, ending in room 4.
TEST(RoomLinks, EnteringAVesselOnASourceCellTakesTheLinkInTheSameFrame) {
    ContentFixture content;
    // Start left of the bottle (5, 4), which stands on a link's source cell.
    content.setLinks({{0, 3, 3, 0, 4, 4}, {0, 5, 4, 4, 10, 10}});
    auto session = content.start(std::string(startPlay) + "3 3 right");
    session->runUntil(13);
    EXPECT_EQ(place(), (Place{0, 4, 4}));
    EXPECT_TRUE(gameState.entering);
    session->runFrame();  // frame 13
    EXPECT_EQ(place(), (Place{4, 10, 10}));
    EXPECT_EQ(gameState.body, bodyBottle);
    EXPECT_EQ(vessels[bodyChest].room, 0) << "the own form stays in room 0";
    EXPECT_TRUE(vesselDraws(session->draws()).empty());
    EXPECT_EQ(playerDraw(session->draws()), (ImageDraw{"Image/binn.png", 0, 304, 224}));
}

// A link sets the position without the wall test, and walking off looks only at the cell ahead.
// The press in frame 20 therefore ends on (6, 5) in frame 32.
TEST(RoomLinks, ALinkMayPutThePlayerOnAWallCellAndItCanWalkOff) {
    ContentFixture content;
    content.setLinks({{0, 4, 3, 2, 5, 5}});
    content.setWall(2, {{{5, 5}, 12}});
    auto session = content.start(std::string(startPlay) + stepRightOnce + "20 20 right");
    session->runUntil(15);
    EXPECT_EQ(place(), (Place{2, 5, 5}));
    session->runUntil(33);
    EXPECT_EQ(place(), (Place{2, 6, 5}));
}

class LinkOutOfRange : public ::testing::TestWithParam<std::vector<int>> {};

// The step itself completes and the player stays on the source cell: a bad destination is ignored
// as a whole, not moved to the nearest valid cell.
TEST_P(LinkOutOfRange, IsNotTaken) {
    ContentFixture content;
    std::vector<int> link = {0, 4, 3};
    link.insert(link.end(), GetParam().begin(), GetParam().end());
    content.setLinks({link});
    auto session = content.start(std::string(startPlay) + stepRightOnce);
    session->runUntil(20);
    EXPECT_EQ(place(), (Place{0, 4, 3}));
}

// Valid rooms are 0 to 6, columns 0 to 23 and rows 0 to 17. Each value breaks one bound and keeps
// the other two numbers valid, so every bound is tested alone.
INSTANTIATE_TEST_SUITE_P(Destinations, LinkOutOfRange,
                         ::testing::Values(std::vector<int>{7, 1, 1}, std::vector<int>{-1, 1, 1},
                                           std::vector<int>{1, 24, 0}, std::vector<int>{1, 0, 18},
                                           std::vector<int>{1, -1, 0}, std::vector<int>{1, 0, -11}),
                         [](const ::testing::TestParamInfo<std::vector<int>>& info) {
                             const std::vector<int>& to = info.param;
                             // GoogleTest wants letters, digits and underscores in these names, so
                             // {1, -1, 0} becomes Room1ColumnMinus1Row0.
                             return readableName("Room" + std::to_string(to[0]) + "Column" +
                                                 std::to_string(to[1]) + "Row" +
                                                 std::to_string(to[2]));
                         });

struct ChainStepCase {
    const char* name;
    Place end;           // where the second link leads
    Place afterArrival;  // where the player is once the step is over
};

class WalkingThroughAChain : public ::testing::TestWithParam<ChainStepCase> {};

// Right held: the player arrives on the first link's source in frame 14 and takes its
// next step in frame 15 from the first destination, which is the second link's source.
TEST_P(WalkingThroughAChain, TheStepTestIsMadeWhereTheSecondLinkLeads) {
    const ChainStepCase& c = GetParam();
    ContentFixture content;
    content.setLinks({{0, 4, 3, 2, 5, 5}, {2, 5, 5, c.end.room, c.end.column, c.end.row}});
    // This wall stands just right of (10, 10). If the step were tested at the first destination,
    // where (6, 5) of room 2 is open, the player would walk into the wall, or past column 23 in
    // the edge case.
    content.setWall(3, {{{11, 10}, 4}});
    auto session = content.start(std::string(startPlay) + "2 90 right");
    // With the key held, a cell takes 13 frames: 2 to 14, then 15 to 27. The longest case walks
    // five cells from frame 15 and arrives in frame 79, before the last check.
    session->runUntil(16);
    EXPECT_EQ(place(), c.end);
    for (int frame = 16; frame < 90; ++frame) {
        session->runFrame();
        // Stops the test before the next line indexes the grid with a cell outside it.
        ASSERT_TRUE(isInsideRoom(gameState.column, gameState.row)) << "frame " << frame;
        ASSERT_EQ(wallGrid[gameState.room][gameState.column][gameState.row], 0);
    }
    EXPECT_EQ(place(), c.afterArrival);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WalkingThroughAChain,
    ::testing::Values(ChainStepCase{"OpenGoesOn", {3, 5, 10}, {3, 10, 10}},
                      ChainStepCase{"WallAheadStands", {3, 10, 10}, {3, 10, 10}},
                      ChainStepCase{"GridEdgeAheadStands", {3, 23, 10}, {3, 23, 10}}),
    [](const ::testing::TestParamInfo<ChainStepCase>& info) { return info.param.name; });

// --- Events --------------------------------------------------------------------------

// Step 7 closes the window as soon as it is shown, so the world goes on by itself.
constexpr int selfClosingStep = 7;

// Compares the window's state before and after each frame, so a window that stays open counts
// once. Counting continues from where the session stands, so successive calls cover separate
// stretches. The optional centre heights, kept in order of opening, tell which event fired.
int countOpenings(TraceSession& session, int untilFrame, std::vector<int>* centres = nullptr) {
    int openings = 0;
    while (session.framesRun() < untilFrame) {
        const int before = messageWindow.state;
        session.runFrame();
        if (before == messageClosed && messageWindow.state == messageOpening) {
            ++openings;
            if (centres) centres->push_back(messageWindow.centreY);
        }
    }
    return openings;
}

// An event row holds room, column, row, message step, window height and group: here step 1 at
// height 330, group 4.
TEST(Events, TheStartCellEventFiresInTheFirstFrameOfPlayAndHoldsTheWorldFromTheNext) {
    ContentFixture content;
    content.setEvents({{0, 3, 3, 1, 330, 4}});
    auto session = content.start(std::string(startPlay) + "2 12 right");
    session->runUntil(2);
    EXPECT_TRUE(gameState.events.eventActive[0]);
    session->runFrame();  // frame 2
    EXPECT_EQ(messageWindow.state, messageOpening);
    EXPECT_EQ(messageWindow.step, 1);
    EXPECT_EQ(messageWindow.centreY, 330);
    EXPECT_FALSE(gameState.events.eventActive[0]);
    // The rest of the frame ran: the step began.
    EXPECT_TRUE(gameState.moving);
    EXPECT_EQ(gameState.stepTimer, 1);
    for (int frame = 3; frame <= 12; ++frame) {
        session->runFrame();
        EXPECT_EQ(gameState.stepTimer, 1) << "frame " << frame << ": the world stands still";
        EXPECT_EQ(gameState.offsetX, 0);
    }
}

// The first three events share group 2, with their rows out of walking order. The player reaches
// (4, 3) first, so index 1 opens at height 301 and disarms the whole group; crossing (5, 3) and
// (6, 3) then opens nothing. The event of group 3 stays armed.
TEST(Events, AGroupFiresOnceWhicheverCellIsReachedFirst) {
    ContentFixture content;
    content.setEvents({{0, 6, 3, selfClosingStep, 303, 2},
                       {0, 4, 3, selfClosingStep, 301, 2},
                       {0, 5, 3, selfClosingStep, 302, 2},
                       {0, 10, 10, selfClosingStep, 304, 3}});
    auto session = content.start(std::string(startPlay) + "2 200 right");
    std::vector<int> centres;
    EXPECT_EQ(countOpenings(*session, 200, &centres), 1);
    EXPECT_EQ(centres, std::vector<int>{301});
    EXPECT_GE(gameState.column, 7) << "the player walked over all three cells";
    const auto& events = gameState.events;
    EXPECT_FALSE(events.eventActive[0]);
    EXPECT_FALSE(events.eventActive[1]);
    EXPECT_FALSE(events.eventActive[2]);
    EXPECT_TRUE(events.eventActive[3]);
}

// The two events on (4, 3) have different groups, 5 and 6, so disarming by group alone would leave
// the second armed, ready to open once the first had closed.
TEST(Events, OnASharedCellTheLowerIndexOpensAndTheOtherIsDisarmed) {
    ContentFixture content;
    content.setEvents(
        {{0, 9, 9, 1, 320, 1}, {0, 4, 3, selfClosingStep, 311, 5}, {0, 4, 3, 1, 322, 6}});
    auto session = content.start(std::string(startPlay) + "2 100 right");
    std::vector<int> centres;
    EXPECT_EQ(countOpenings(*session, 100, &centres), 1);
    EXPECT_EQ(centres, std::vector<int>{311});
    EXPECT_TRUE(gameState.events.eventActive[0]);
    EXPECT_FALSE(gameState.events.eventActive[1]);
    EXPECT_FALSE(gameState.events.eventActive[2]);
}

// In frame 14 the link takes the player away before the event on (4, 3) is acted on; frame 15
// finds it on (5, 5) of room 1. The groups differ, so firing the second event leaves the first
// armed.
TEST(Events, AnEventOnALinkSourceIsSteppedOverAndOneOnTheDestinationFiresNextFrame) {
    ContentFixture content;
    content.setLinks({{0, 4, 3, 1, 5, 5}});
    content.setEvents({{0, 4, 3, selfClosingStep, 301, 1}, {1, 5, 5, selfClosingStep, 302, 2}});
    auto session = content.start(std::string(startPlay) + stepRightOnce);
    session->runUntil(15);
    EXPECT_EQ(place(), (Place{1, 5, 5}));
    EXPECT_EQ(messageWindow.state, messageClosed);
    session->runFrame();  // frame 15
    EXPECT_EQ(messageWindow.state, messageOpening);
    EXPECT_EQ(messageWindow.centreY, 302);
    EXPECT_TRUE(gameState.events.eventActive[0]);
}

// Both events share group 4, so the first one firing disarms the second before its cell is
// reached, and the new game has two entries to restore. Z in frame 62 makes frame 63 the first
// frame of play.
TEST(Events, ANewGameArmsEveryEventAgain) {
    ContentFixture content;
    content.setEvents({{0, 3, 3, selfClosingStep, 320, 4}, {0, 8, 8, selfClosingStep, 320, 4}});
    auto session = content.start(std::string(startPlay) + "60 60 esc\n62 62 z");
    EXPECT_EQ(countOpenings(*session, 60), 1);
    EXPECT_FALSE(gameState.events.eventActive[1]);
    session->runUntil(62);  // the new game of frame 61
    EXPECT_TRUE(gameState.events.eventActive[0]);
    EXPECT_TRUE(gameState.events.eventActive[1]);
    EXPECT_EQ(countOpenings(*session, 64), 1) << "fires again in the first frame of play";
}

// The window still opens once, then has to close with no key but right held. A column above 5,
// from a start at 3, shows that walking went on.
TEST(Events, AMessageAtAStepBeyondTheScriptClosesAndTheWorldGoesOn) {
    ContentFixture content;
    content.setEvents({{0, 3, 3, 99, 320, 4}});
    auto session = content.start(std::string(startPlay) + "2 200 right");
    EXPECT_EQ(countOpenings(*session, 100), 1);
    EXPECT_EQ(messageWindow.state, messageClosed);
    EXPECT_GT(gameState.column, 5);
}

// --- Malformed level files -------------------------------------------------------------

TEST(MalformedLevels, AMissingLinkFileGivesLinksOfZeros) {
    ContentFixture content;
    content.remove("マップ/map_connect.csv");
    content.setEvents({{2, 3, 4, 5, 6, 7}});
    auto session = content.start();
    session->runUntil(1);
    for (const RoomLink& link : roomLinks) {
        EXPECT_EQ(std::vector<int>({link.fromRoom, link.fromColumn, link.fromRow, link.toRoom,
                                    link.toColumn, link.toRow}),
                  std::vector<int>(6, 0));
    }
    EXPECT_EQ(gameState.events.eventRoom[0], 2);
    EXPECT_EQ(gameState.events.eventGroup[0], 7);
}

// The event file is read into the table that holds the link file: a missing or short
// event file leaves the link rows in its place, and rows past both read as 0.
TEST(MalformedLevels, AShortEventFileLeavesTheLinkRowsBelowItsOwn) {
    ContentFixture content;
    // Each link carries its index in the second and fifth cells so that a leftover row can be
    // recognised: read as an event, link 5 gives column 5, window height 5 and group 2.
    std::vector<std::vector<int>> links;
    for (int i = 0; i < 18; ++i) links.push_back({6, i, 1, 6, i, 2});
    content.setLinks(links);
    content.write("マップ/event.csv", "1,2,3,4,5,6\r\n1,2,3\r\n");
    auto session = content.start();
    session->runUntil(1);
    const EventTable& events = gameState.events;
    EXPECT_EQ(std::vector<int>({events.eventRoom[0], events.eventColumn[0], events.eventRow[0],
                                events.eventStep[0], events.eventWindowY[0], events.eventGroup[0]}),
              (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Cells missing from a short line read as 0.
    EXPECT_EQ(events.eventStep[1], 0);
    // Link 1 had 2 in this cell, so the 0 shows that a short line replaces its whole row, not just
    // the cells it names.
    EXPECT_EQ(events.eventGroup[1], 0);
    for (int i = 2; i < 18; ++i) {
        EXPECT_EQ(events.eventColumn[i], i) << "event " << i << " holds link " << i;
        EXPECT_EQ(events.eventWindowY[i], i);
        EXPECT_EQ(events.eventGroup[i], 2);
    }
    // The links fill 18 of the 20 rows, so the last two come from neither file, yet they are armed
    // like the others.
    for (int i = 18; i < 20; ++i) {
        EXPECT_EQ(
            std::vector<int>({events.eventRoom[i], events.eventColumn[i], events.eventRow[i],
                              events.eventStep[i], events.eventWindowY[i], events.eventGroup[i]}),
            std::vector<int>(6, 0));
        EXPECT_TRUE(events.eventActive[i]);
    }
}

TEST(MalformedLevels, AMissingOrShortRoomFileGivesOpenCellsAndChipZero) {
    ContentFixture content;
    content.remove("マップ/map0.csv");
    content.write("マップ/yuka0.csv", "7,8,9\r\n4\r\n");
    auto session = content.start(std::string(startPlay) + "2 40 left");
    session->runUntil(3);
    // Grids are indexed by room, column and row, while the file has one line per row: the first
    // line's 9 lands in [0][2][0] and the second line's 4 in [0][0][1].
    EXPECT_EQ(floorGrid[0][0][0], 7);
    EXPECT_EQ(floorGrid[0][2][0], 9);
    EXPECT_EQ(floorGrid[0][0][1], 4);
    EXPECT_EQ(floorGrid[0][1][1], 0);
    EXPECT_EQ(floorGrid[0][23][17], 0);
    for (int c = 0; c < 24; ++c) {
        for (int r = 0; r < 18; ++r) ASSERT_EQ(wallGrid[0][c][r], 0);
    }
    // Two layers of 24 x 18 = 432 cells make 864 draws: chip 0 is drawn too, not treated as empty.
    EXPECT_EQ(imageDraws(session->draws(), chipSheetFile).size(), 2u * 24 * 18);
    // Three cells at 13 frames each, begun in frames 2, 15 and 28; the last arrives in frame 40.
    session->runUntil(41);
    EXPECT_EQ(gameState.column, 0) << "the open room lets the player walk to its edge";
}

TEST(MalformedLevels, AChipOutsideTheSheetDrawsNothingButAWallChipStillBlocks) {
    ContentFixture content;
    // Right of the start cell wall chip 300, below it -5; left, floor chip 1000.
    content.setWall(0, {{{4, 3}, 300}, {{3, 4}, -5}});
    content.writeGrid("マップ/yuka0.csv", 1, {{{2, 3}, 1000}});
    auto session = content.start(std::string(startPlay) + "2 20 right\n21 40 down");
    session->runUntil(3);
    const auto chips = imageDraws(session->draws(), chipSheetFile);
    const auto drawnAt = [&](int x, int y) {
        std::vector<int> cells;
        for (const ImageDraw& chip : chips) {
            if (chip.x == x && chip.y == y) cells.push_back(chip.cell);
        }
        return cells;
    };
    // The wall stops the step, so the view has not shifted: the start cell is at (304, 224), one
    // column right is x 336 and one row down is y 256.
    EXPECT_EQ(drawnAt(336, 224), std::vector<int>{1}) << "floor only at (4, 3)";
    EXPECT_EQ(drawnAt(304, 256), std::vector<int>{1}) << "floor only at (3, 4)";
    EXPECT_EQ(drawnAt(272, 224), std::vector<int>{0}) << "wall only at (2, 3)";
    EXPECT_EQ(drawnAt(304, 224), (std::vector<int>{1, 0}));
    session->runUntil(41);
    // Right was held against chip 300 and down against chip -5; both steps were refused although
    // neither chip has a picture.
    EXPECT_EQ(place(), (Place{0, 3, 3}));
    EXPECT_EQ(gameState.facing, 3);
}

// Once a run, however many new games it starts; the next run in the same process (a
// test, a fuzzer) names them again.
TEST(MalformedLevels, EachMissingLevelFileIsNamedOnceOnStandardError) {
    // The threadsafe style runs the child as a fresh process, so names already reported by earlier
    // tests cannot affect its output.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern is anchored at both ends because GoogleTest otherwise accepts a match anywhere
    // in the output. Two files in each of two sessions make four lines, with no repeats from the
    // extra new games.
    EXPECT_EXIT(
        {
            ContentFixture content;
            content.remove("マップ/event.csv");
            content.remove("マップ/map3.csv");
            for (int run = 0; run < 2; ++run) {
                // Several new games: Esc held over frames 0 to 5.
                auto session = content.start("0 5 esc");
                session->runUntil(10);
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        "^kobbel: cannot open level file マップ/event.csv\n"
        "kobbel: cannot open level file マップ/map3.csv\n"
        "kobbel: cannot open level file マップ/event.csv\n"
        "kobbel: cannot open level file マップ/map3.csv\n$");
}

}  // namespace
