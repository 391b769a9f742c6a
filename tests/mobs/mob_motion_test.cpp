// Route commands and mob motion through the real main loop. Play begins in frame 2, so
// a mob of the start room makes its u-th update in frame u + 1. The player stands on
// (3, 3) of room 0 unless a test moves it.

#include "mobs/mob_motion.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "records/game_state.h"
#include "records/mob.h"
#include "story/message_window.h"
#include "support/draw_lists.h"
#include "support/fixture.h"

namespace {

void runUpdates(TraceSession& session, int updates) {
    runThrough(session, updates + 1);
}

// Mob 10 meets the player in the scripted movie; these tests keep it in room 6.
std::vector<std::vector<int>> keepMobTenAway(std::vector<std::vector<int>> rows) {
    if (rows.size() > 10) rows.insert(rows.begin() + 10, mobRow(6, 20, 16, 5, 0, 12, {4}));
    return rows;
}

std::vector<int> withRouteLength(std::vector<int> row, int routeLength) {
    row[6] = routeLength;
    return row;
}

// Offset magnitudes of a walk at speed 5 in the 29 updates before its arrival.
constexpr std::array<int, 29> walkOffsets = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                             11, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                             22, 23, 24, 25, 26, 27, 29, 30, 31};

}  // namespace

TEST(MobMotion, SoldierWalksTwoCellsDownWaitsWalksBackAndWaitsEveryThirtyUpdates) {
    ContentFixture fixture;
    fixture.setMobs({mobRow(0, 10, 5, 5, 0, 12, {0, 0, 4, 1, 1, 4})});
    auto session = fixture.start(startPlay);
    struct Command {
        int fromRow, rowChange, heading;
    };
    // down, down, wait, up, up, wait
    const Command commands[] = {{5, 1, 0}, {6, 1, 0}, {7, 0, 0}, {7, -1, 1}, {6, -1, 1}, {5, 0, 1}};
    for (int u = 1; u <= 181; ++u) {
        runUpdates(*session, u);
        SCOPED_TRACE("update " + std::to_string(u));
        const int taken = (u - 1) / 30;
        const Command& c = commands[taken % 6];
        const int t = (u - 1) % 30 + 1;  // update within the command
        const bool arrived = t == 30 && c.rowChange != 0;
        const int row = arrived ? c.fromRow + c.rowChange : c.fromRow;
        const int offset = t < 30 ? c.rowChange * walkOffsets[t - 1] : 0;
        const Mob& mob = mobs[0];
        EXPECT_EQ(mob.x, 320);
        EXPECT_EQ(mob.y, 32 * row);
        EXPECT_EQ(mob.offsetX, 0);
        EXPECT_EQ(mob.offsetY, offset);
        EXPECT_EQ(mob.heading, c.heading);
        EXPECT_EQ(mob.routeIndex, (taken + 1) % 6);
        // Walking up, the mob's cell is the target cell from the first update on.
        EXPECT_EQ(mob.cellRow, offset < 0 ? row - 1 : row);
        EXPECT_EQ(mob.cellColumn, 10);
        // The drawn sprite: frame every 12 updates, its square at 32 x (cell - player) +
        // 304 across and 224 down.
        const auto sprites = drawsWithOp(*session, {"pivot"});
        ASSERT_EQ(sprites.size(), 1u);
        EXPECT_EQ(sprites[0]["cell"], (u / 12) % 4 * 4 + c.heading);
        EXPECT_EQ(sprites[0]["x"], 304 + 32 * 7 + 16);
        EXPECT_EQ(sprites[0]["y"], 224 + 32 * (row - 3) + offset + 16);
    }
    // The loop ends on the start cell, taking its first command again.
    EXPECT_EQ(mobs[0].y, 5 * 32);
    EXPECT_EQ(mobs[0].offsetY, 1);
}

TEST(MobMotion, EachCommandLastsAsManyUpdatesAsTheTimingTableSays) {
    struct Speed {
        int speed, updatesPerCommand;
    };
    const Speed speeds[] = {{1, 149}, {2, 75},  {3, 50},  {4, 38},  {5, 30},    {6, 25},
                            {8, 19},  {10, 15}, {149, 1}, {150, 1}, {100000, 1}};
    std::vector<std::vector<int>> rows;
    // Walk down, turn right and wait, walk up: one mob per speed, side by side.
    for (int i = 0; i < 11; ++i)
        rows.push_back(mobRow(0, 5 + i, 6, speeds[i].speed, 0, 12, {0, 7, 1}));
    ContentFixture fixture;
    fixture.setMobs(keepMobTenAway(rows));
    auto session = fixture.start(startPlay);
    const int mobOfSpeed[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11};
    std::array<int, 11> arrival{}, waitTaken{}, secondWalkTaken{};
    for (int u = 1; u <= 2 * 149 + 2; ++u) {
        runUpdates(*session, u);
        for (int i = 0; i < 11; ++i) {
            const Mob& mob = mobs[mobOfSpeed[i]];
            if (arrival[i] == 0 && mob.y != 6 * 32) arrival[i] = u;
            if (waitTaken[i] == 0 && mob.heading == 2) waitTaken[i] = u;
            if (secondWalkTaken[i] == 0 && mob.heading == 1) secondWalkTaken[i] = u;
        }
    }
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE("speed " + std::to_string(speeds[i].speed));
        const int n = speeds[i].updatesPerCommand;
        EXPECT_EQ(arrival[i], n);
        EXPECT_EQ(waitTaken[i], n + 1);
        EXPECT_EQ(secondWalkTaken[i], 2 * n + 1);
    }
}

// Speed 0 never ends the first command; a negative speed is loaded as 0 rather than
// counting the wait counter up until it overflows.
TEST(MobMotion, SpeedZeroOrNegativeKeepsTheFirstCommandForeverAndOnlyAnimates) {
    ContentFixture fixture;
    fixture.setMobs({
        mobRow(0, 10, 8, 0, 0, 12, {7, 0}),   // turns right and waits
        mobRow(0, 12, 8, 0, 0, 12, {3, 0}),   // starts a walk left
        mobRow(0, 14, 8, -5, 0, 12, {7, 0}),  // negative: as speed 0
        mobRow(0, 16, 8, -5, 0, 12, {0, 1}),
    });
    auto session = fixture.start(startPlay);
    struct Expected {
        int column, heading;
        bool waiting;
    };
    const Expected expected[] = {{10, 2, true}, {12, 3, false}, {14, 2, true}, {16, 0, false}};
    for (int u : {1, 2, 47, 48, 300}) {
        runUpdates(*session, u);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE("mob " + std::to_string(i) + ", update " + std::to_string(u));
            const Mob& mob = mobs[i];
            EXPECT_EQ(mob.speed, 0);
            EXPECT_EQ(mob.x, 32 * expected[i].column);
            EXPECT_EQ(mob.y, 32 * 8);
            EXPECT_EQ(mob.offsetX, 0);
            EXPECT_EQ(mob.offsetY, 0);
            EXPECT_EQ(mob.cellColumn, expected[i].column);
            EXPECT_EQ(mob.heading, expected[i].heading);
            EXPECT_EQ(mob.routeIndex, 1);
            EXPECT_FALSE(mob.ready);
            EXPECT_EQ(mob.waitCounter, expected[i].waiting ? 149 : 150);
            EXPECT_EQ(mob.stepRemaining, expected[i].waiting ? 150.0f : 149.0f);
            EXPECT_EQ(mob.animFrame, u / 12 % 4);
        }
    }
}

TEST(MobMotion, RouteLengthOneZeroOrNegativeRepeatsTheFirstCommand) {
    ContentFixture fixture;
    const std::vector<int> downThenUp = {0, 1, 1, 1};
    fixture.setMobs({
        withRouteLength(mobRow(0, 8, 4, 5, 0, 12, downThenUp), 1),
        withRouteLength(mobRow(0, 10, 4, 5, 0, 12, downThenUp), 0),
        withRouteLength(mobRow(0, 12, 4, 5, 0, 12, downThenUp), -3),
        withRouteLength(mobRow(0, 14, 4, 5, 0, 12, downThenUp), 2),  // for contrast
    });
    auto session = fixture.start(startPlay);
    const int rowsAfter90[] = {7, 7, 7, 5};
    for (int u = 1; u <= 90; ++u) {
        runUpdates(*session, u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(mobs[i].routeIndex, 0) << "update " << u;
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(mobs[i].y, 32 * rowsAfter90[i]) << "mob " << i;
}

// A route length beyond the 28 stored commands is clamped when loaded, so the route
// wraps after its 28th command instead of reading past the route.
TEST(MobMotion, RouteLengthAbove28IsClampedTo28) {
    std::vector<int> route(27, 4);  // 27 waits, then a walk down
    route.push_back(0);
    ContentFixture fixture;
    fixture.setMobs({withRouteLength(mobRow(0, 10, 4, 150, 0, 12, route), 40)});
    auto session = fixture.start(startPlay);
    runThrough(*session, 1);
    EXPECT_EQ(mobs[0].routeLength, 28);
    for (int u = 1; u <= 56; ++u) {
        runUpdates(*session, u);
        ASSERT_LT(mobs[0].routeIndex, 28);
        const int walks = u / 28;  // one update per command at speed 150
        EXPECT_EQ(mobs[0].y, 32 * (4 + walks)) << "update " << u;
    }
    EXPECT_EQ(mobs[0].routeIndex, 0);
}

TEST(MobMotion, CommandOutsideZeroToEightWalksOnInTheCurrentHeading) {
    struct Case {
        std::vector<int> route;
        int columnChange, rowChange;
    };
    const Case cases[] = {
        {{9}, 0, 2},      {{-1}, 0, 2},    {{100000}, 0, 2},
        {{3, 42}, -2, 0}, {{6, 9}, 0, -1}, {{7, 9}, 1, 0},
    };
    std::vector<std::vector<int>> rows;
    for (int i = 0; i < 6; ++i) rows.push_back(mobRow(0, 8 + 2 * i, 8, 5, 0, 12, cases[i].route));
    ContentFixture fixture;
    fixture.setMobs(rows);
    auto session = fixture.start(startPlay);
    runUpdates(*session, 60);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_EQ(mobs[i].x, 32 * (8 + 2 * i + cases[i].columnChange));
        EXPECT_EQ(mobs[i].y, 32 * (8 + cases[i].rowChange));
        EXPECT_EQ(mobs[i].offsetX, 0);
        EXPECT_EQ(mobs[i].offsetY, 0);
    }
}

TEST(MobMotion, MobsStandStillWhileThePlayerIsInAnotherRoom) {
    ContentFixture fixture;
    // (3, 4) of room 0 leads to (3, 5) of room 1, and (3, 4) of room 1 back to (3, 5)
    // of room 0.
    fixture.setLinks({{0, 3, 4, 1, 3, 5}, {1, 3, 4, 0, 3, 5}});
    fixture.setMobs({mobRow(0, 10, 5, 5, 0, 12, {0, 0, 4, 1, 1, 4})});
    // Down: arrival on (3, 4) in frame 14, into room 1. Up: back in room 0 in frame 32.
    auto session = fixture.start(startPlay + "2 2 down\n20 20 up\n");
    runThrough(*session, 13);
    const Mob before = mobs[0];
    EXPECT_EQ(before.offsetY, walkOffsets[11]);
    const std::array<int, 2> camera = {mobCameraX, mobCameraY};
    for (int frame = 14; frame <= 31; ++frame) {
        runThrough(*session, frame);
        SCOPED_TRACE("frame " + std::to_string(frame));
        ASSERT_EQ(gameState.room, 1);
        EXPECT_EQ(mobs[0].y, before.y);
        EXPECT_EQ(mobs[0].offsetY, before.offsetY);
        EXPECT_EQ(mobs[0].stepRemaining, before.stepRemaining);
        EXPECT_EQ(mobs[0].animTick, before.animTick);
        EXPECT_EQ(mobs[0].routeIndex, before.routeIndex);
        EXPECT_EQ(drawsWithOp(*session, {"quad", "pivot", "centre"}),
                  nlohmann::ordered_json::array());
        // No mob of room 1 is updated, so the camera keeps its last value.
        EXPECT_EQ((std::array<int, 2>{mobCameraX, mobCameraY}), camera);
    }
    runThrough(*session, 32);
    ASSERT_EQ(gameState.room, 0);
    EXPECT_EQ(mobs[0].offsetY, walkOffsets[12]);  // its 13th update
    EXPECT_EQ(mobs[0].animTick, before.animTick + 1);
}

TEST(MobMotion, MobsStandStillWhileTheStoryHoldsTheGame) {
    ContentFixture fixture;
    // Opened in frame 2, shown in frame 19; Z in frame 21 closes it, closed in frame 38.
    fixture.setEvents({{0, 3, 3, 43, 200, 7}});
    fixture.setMobs({
        mobRow(0, 10, 5, 5, 0, 12, {0, 0, 4, 1, 1, 4}),
        mobRow(0, 3, 0, 0, 0, 12, {5}),  // looks down at the player: noticed
    });
    auto session = fixture.start(startPlay + "21 21 z\n");
    runThrough(*session, 2);
    EXPECT_EQ(messageWindow.state, messageOpening);
    EXPECT_EQ(mobs[0].offsetY, 1);
    EXPECT_TRUE(mobs[1].noticed);
    for (int frame = 3; frame <= 38; ++frame) {
        runThrough(*session, frame);
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(mobs[0].offsetY, 1);
        EXPECT_EQ(mobs[0].animTick, 1);
        EXPECT_EQ(mobs[0].stepRemaining, 144.0f);
        EXPECT_TRUE(mobs[1].noticed);
        const auto marks = drawsWithOp(*session, {"centre"});
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_EQ(marks[0]["src"], "Image/question.bmp");
    }
    EXPECT_EQ(messageWindow.state, messageClosed);
    runThrough(*session, 39);
    EXPECT_EQ(mobs[0].offsetY, 2);
    EXPECT_EQ(mobs[0].animTick, 2);
}

TEST(MobCamera, FollowsThePlayerStepSoMobsStayOnTheirCells) {
    ContentFixture fixture;
    fixture.setMobs({mobRow(0, 10, 5, 0, 0, 12, {5})});
    auto session = fixture.start(startPlay + "2 2 right\n");
    // The player's offset in frames 2..14 of a step right (arrival in frame 14).
    struct Frame {
        int frame, cameraX, spriteX;
    };
    const Frame frames[] = {
        {2, -112, 544},  {3, -114, 542},  {4, -117, 539},  {5, -120, 536},  {6, -122, 534},
        {7, -125, 531},  {8, -128, 528},  {9, -130, 526},  {10, -133, 523}, {11, -136, 520},
        {12, -138, 518}, {13, -141, 515}, {14, -144, 512},
    };
    for (const Frame& f : frames) {
        runThrough(*session, f.frame);
        SCOPED_TRACE("frame " + std::to_string(f.frame));
        EXPECT_EQ(mobCameraX, f.cameraX);
        EXPECT_EQ(mobCameraY, -112);
        const auto sprites = drawsWithOp(*session, {"pivot"});
        ASSERT_EQ(sprites.size(), 1u);
        EXPECT_EQ(sprites[0]["x"], f.spriteX);
        EXPECT_EQ(sprites[0]["y"], 224 + 2 * 32 + 16);
    }
}

// Positions far outside any room are bounded when loaded, so that the screen sums of
// the drawing cannot overflow.
TEST(MobMotion, PositionsBeyondTwoToThe24AreClampedWhenLoaded) {
    ContentFixture fixture;
    std::vector<int> far = mobRow(0, 0, 0, 5, 0, 12, {2});
    far[1] = 2000000000;
    far[2] = -2000000000;
    fixture.setMobs({far});
    auto session = fixture.start(startPlay);
    runUpdates(*session, 30);
    EXPECT_EQ(mobs[0].x, (1 << 24) + 32);
    EXPECT_EQ(mobs[0].y, -(1 << 24));
    const auto sprites = drawsWithOp(*session, {"pivot"});
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0]["x"], (1 << 24) + 32 + 320 - 112 + 16);
}
