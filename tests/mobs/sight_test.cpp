// What mobs see and what follows: a still player is noticed ("?"), a moving one is
// found ("!" and the found message, then a new game). Play begins in frame 2 with the
// player on (3, 3) of room 0; a mob that never moves is made with speed 0 and one of
// the turning waits 5..8 (down, up, right, left).

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/text.h"
#include "records/game_state.h"
#include "records/mob.h"
#include "shell/scene.h"
#include "story/message_window.h"
#include "support/draw_lists.h"
#include "support/fixture.h"

using nlohmann::ordered_json;

namespace {

// A mob that turns to `heading` in its first update and then never moves.
std::vector<int> standingMob(int room, int column, int row, int kind, int heading) {
    return mobRow(room, column, row, 0, kind, 12, {5 + heading});
}

ordered_json mark(const char* src, int x, int y) {
    return {{"op", "centre"}, {"src", src}, {"x", x}, {"y", y}};
}

// The mob indices that tests may place freely; mob 10 meets the player in the movie.
const int freeMobs[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11};

std::string foundText() {
    return platform::shiftJisToUtf8(messageWindow.lines[0]);
}

}  // namespace

TEST(MobSight, EachKindAndHeadingSeesItsCellsAndItsOwnCell) {
    using Cells = std::set<std::pair<int, int>>;
    struct Area {
        int kind, heading;
        Cells cells;  // (dx, dy) from the mob to the player, besides (0, 0)
    };
    const Area areas[] = {
        {0, 0, {{0, 1}, {0, 2}, {0, 3}}},
        {0, 1, {{0, -1}, {0, -2}, {0, -3}}},
        {0, 2, {{1, 0}, {2, 0}, {3, 0}}},
        {0, 3, {{-1, 0}, {-2, 0}, {-3, 0}}},
        {1, 0, {{1, 0}, {-1, 0}, {0, 1}}},
        {1, 1, {{1, 0}, {-1, 0}, {0, -1}}},
        {1, 2, {{1, 0}, {0, 1}, {0, -1}}},
        {1, 3, {{-1, 0}, {0, 1}, {0, -1}}},
        {2, 0, {{0, 1}, {1, 1}, {-1, 1}, {0, 2}, {0, 3}}},
        {2, 1, {{0, -1}, {1, -1}, {-1, -1}, {0, -2}, {0, -3}}},
        {2, 2, {{1, 0}, {1, 1}, {1, -1}, {2, 0}, {3, 0}}},
        {2, 3, {{-1, 0}, {-1, 1}, {-1, -1}, {-2, 0}, {-3, 0}}},
        // A kind beyond the three sees only its own cell.
        {3, 0, {}},
        {-1, 2, {}},
    };
    for (const Area& area : areas) {
        SCOPED_TRACE("kind " + std::to_string(area.kind) + ", heading " +
                     std::to_string(area.heading));
        // Every offset up to three cells each way, eleven mobs per game.
        std::vector<std::pair<int, int>> offsets;
        for (int dx = -3; dx <= 3; ++dx) {
            for (int dy = -3; dy <= 3; ++dy) offsets.emplace_back(dx, dy);
        }
        for (size_t first = 0; first < offsets.size(); first += std::size(freeMobs)) {
            std::vector<std::vector<int>> rows(12, mobRow(6, 20, 16, 5, 0, 12, {4}));
            std::vector<std::pair<int, std::pair<int, int>>> placed;
            for (size_t k = 0; k < std::size(freeMobs) && first + k < offsets.size(); ++k) {
                const auto [dx, dy] = offsets[first + k];
                rows[freeMobs[k]] = standingMob(0, 3 - dx, 3 - dy, area.kind, area.heading);
                placed.push_back({freeMobs[k], {dx, dy}});
            }
            ContentFixture fixture;
            fixture.setMobs(rows);
            auto session = fixture.start(startPlay);
            runThrough(*session, 2);
            for (const auto& [index, offset] : placed) {
                const bool seen = offset == std::pair{0, 0} || area.cells.count(offset) > 0;
                EXPECT_EQ(mobs[index].noticed, seen)
                    << "player at (" << offset.first << ", " << offset.second << ") from the mob";
                EXPECT_EQ(mobs[index].found, 0);
            }
            EXPECT_EQ(messageWindow.state, messageClosed);
        }
    }
}

TEST(MobSight, StillPlayerIsOnlyNoticedMovingPlayerIsFoundAndZStartsANewGame) {
    ContentFixture fixture;
    // A soldier on (3, 7) facing up sees (3, 4), (3, 5) and (3, 6).
    fixture.setMobs({standingMob(0, 3, 7, 0, 1)});
    // One step down onto (3, 4), arriving in frame 14; the next step starts in frame 61.
    auto session = fixture.start(startPlay + "2 2 down\n61 61 down\n80 80 z\n");

    for (int frame = 2; frame <= 13; ++frame) {
        runThrough(*session, frame);
        SCOPED_TRACE("frame " + std::to_string(frame));
        ASSERT_EQ(gameState.row, 3);  // on its way into the seen cell: not seen yet
        EXPECT_FALSE(mobs[0].noticed);
        EXPECT_EQ(drawsWithOp(*session, {"centre"}), ordered_json::array());
    }
    // Standing on (3, 4): the mob's square is drawn at (304, 320), its mark above it.
    for (int frame = 14; frame <= 60; ++frame) {
        runThrough(*session, frame);
        SCOPED_TRACE("frame " + std::to_string(frame));
        ASSERT_EQ(gameState.row, 4);
        EXPECT_TRUE(mobs[0].noticed);
        EXPECT_EQ(mobs[0].found, 0);
        EXPECT_EQ(drawsWithOp(*session, {"centre"}),
                  ordered_json{mark("Image/question.bmp", 320, 272)});
        EXPECT_EQ(messageWindow.state, messageClosed);
    }

    runThrough(*session, 61);  // the step starts from the seen cell
    EXPECT_TRUE(gameState.moving);
    EXPECT_FALSE(mobs[0].noticed);
    EXPECT_EQ(mobs[0].found, 1);
    EXPECT_EQ(drawsWithOp(*session, {"centre"}), ordered_json{mark("Image/bikkuri.png", 320, 272)});
    EXPECT_EQ(messageWindow.state, messageOpening);
    EXPECT_EQ(messageWindow.step, 50);
    EXPECT_EQ(messageWindow.centreY, 300);

    // The world stands still; the alert keeps showing while the window opens and shows.
    for (int frame = 62; frame <= 79; ++frame) {
        runThrough(*session, frame);
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(gameState.offsetY, 0);
        EXPECT_EQ(drawsWithOp(*session, {"centre"}),
                  ordered_json{mark("Image/bikkuri.png", 320, 272)});
    }
    EXPECT_EQ(foundText(), "やばい！みつかった！");
    EXPECT_EQ(drawsWithOp(*session, {"text"})[0]["y"], 264);

    runThrough(*session, 80);  // Z: step 51 closes and ends the game
    EXPECT_EQ(messageWindow.step, 51);
    EXPECT_EQ(scene, sceneNewGame);
    runThrough(*session, 81);
    EXPECT_EQ(scene, sceneTitle);
    EXPECT_EQ(mobs[0].found, 0);
    EXPECT_EQ(gameState.row, 3);
    runThrough(*session, 82);
    EXPECT_EQ(drawsWithOp(*session, {"text"})[0]["text"], "PUSH_Z");
    EXPECT_EQ(drawsWithOp(*session, {"centre", "pivot", "quad"}), ordered_json::array());
}

TEST(MobSight, SlidingBottleIsFoundInTheFirstSeenCellItReaches) {
    ContentFixture fixture;
    // A soldier on (8, 1) facing down sees (8, 2), (8, 3) and (8, 4).
    fixture.setMobs({standingMob(0, 8, 1, 0, 0)});
    // Down to (3, 4), right to (4, 4), into the bottle on (5, 4), then a slide right.
    auto session = fixture.start(startPlay + "2 2 down\n15 15 right\n28 28 right\n39 39 right\n");
    runThrough(*session, 38);
    ASSERT_EQ(gameState.body, bodyBottle);
    ASSERT_EQ(gameState.column, 5);
    ASSERT_EQ(gameState.row, 4);
    int frame = 38;
    while (mobs[0].found == 0 && frame < 200) {
        const int columnBefore = gameState.column;
        runThrough(*session, ++frame);
        ASSERT_FALSE(mobs[0].noticed) << "frame " << frame;
        if (mobs[0].found == 1) {
            // Found in the frame it slides onto (8, 4), still moving.
            EXPECT_EQ(columnBefore, 7);
            EXPECT_EQ(gameState.column, 8);
            EXPECT_TRUE(gameState.moving);
        }
    }
    EXPECT_EQ(mobs[0].found, 1);
    EXPECT_EQ(messageWindow.state, messageOpening);
    EXPECT_EQ(messageWindow.step, 50);
}

TEST(MobSight, MobsInAnotherRoomNeverSeeThePlayer) {
    ContentFixture fixture;
    // In room 1: one on the player's own column and row, one looking down at it.
    fixture.setMobs({standingMob(1, 3, 3, 0, 0), standingMob(1, 3, 0, 2, 0)});
    auto session = fixture.start(startPlay + "2 2 down\n");
    for (int frame = 2; frame <= 20; ++frame) {
        runThrough(*session, frame);
        SCOPED_TRACE("frame " + std::to_string(frame));
        for (int i : {0, 1}) {
            EXPECT_FALSE(mobs[i].noticed);
            EXPECT_EQ(mobs[i].found, 0);
            EXPECT_EQ(mobs[i].animTick, 0);  // not updated at all
        }
        EXPECT_EQ(drawsWithOp(*session, {"quad", "pivot", "centre"}), ordered_json::array());
        EXPECT_EQ(messageWindow.state, messageClosed);
    }
}

// Play cannot leave a mob found outside the player's room (the found message holds the
// world at once); the drawing still drops such an alert every frame, unseen.
TEST(MobSight, DrawingDropsTheAlertOfMobsInOtherRooms) {
    ContentFixture fixture;
    auto session = fixture.start(startPlay);
    runThrough(*session, 2);
    mobs[4].found = 1;  // parked in room 6
    runThrough(*session, 3);
    EXPECT_EQ(mobs[4].found, 0);
    EXPECT_EQ(drawsWithOp(*session, {"centre"}), ordered_json::array());
    EXPECT_EQ(messageWindow.state, messageClosed);
}
