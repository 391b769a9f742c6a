// The scripted movie: when the player's cell meets mob 10's, the movie plays and the
// player is set down on (9, 4) or (3, 4) of its room. Play begins in frame 2 with the
// player on (3, 3) of room 0; a step takes 13 frames from its press to its arrival.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/game_state.h"
#include "records/mob.h"
#include "story/message_window.h"
#include "support/fixture.h"

namespace {

// Mob 10 in the start room; the other mobs stay in room 6.
void placeMobTen(ContentFixture& fixture, const std::vector<int>& row) {
    std::vector<std::vector<int>> rows(12, mobRow(6, 20, 16, 5, 0, 12, {4}));
    rows[10] = row;
    fixture.setMobs(rows);
}

}  // namespace

TEST(ScriptedMovie, PlayerMeetingMobTenIsSetDownOnTheFarSide) {
    struct Case {
        int mobColumn;
        int arrivalFrame;  // steps right arrive in frames 14, 27, 40, 53
        int column, row;
    };
    const Case cases[] = {{6, 40, 9, 4}, {7, 53, 3, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mob 10 on column " + std::to_string(c.mobColumn));
        ContentFixture fixture;
        // Standing, facing up, so that it never sees the player coming along row 3.
        placeMobTen(fixture, mobRow(0, c.mobColumn, 3, 0, 0, 12, {6}));
        auto session =
            fixture.start(startPlay + "2 " + std::to_string(c.arrivalFrame) + " right\n");
        runThrough(*session, c.arrivalFrame - 1);
        EXPECT_EQ(session->backend().moviePlays(), 0);
        EXPECT_EQ(gameState.column, c.mobColumn - 1);
        runThrough(*session, c.arrivalFrame);
        EXPECT_EQ(session->backend().moviePlays(), 1);
        EXPECT_EQ(gameState.room, 0);
        EXPECT_EQ(gameState.column, c.column);
        EXPECT_EQ(gameState.row, c.row);
        EXPECT_EQ(gameState.facing, facingRight);
        EXPECT_FALSE(gameState.moving);
        EXPECT_EQ(gameState.offsetX, 0);
        EXPECT_EQ(mobs[10].cellColumn, c.mobColumn);  // mob 10 is left where it was
        EXPECT_EQ(mobs[10].cellRow, 3);
        runThrough(*session, c.arrivalFrame + 30);
        EXPECT_EQ(session->backend().moviePlays(), 1);
        EXPECT_EQ(messageWindow.state, messageClosed);  // only noticed, never found
    }
}

TEST(ScriptedMovie, MobTenWalkingOntoAStandingPlayerPlaysIt) {
    struct Case {
        const char* what;
        std::vector<int> mob;
        int movieFrame;
    };
    // Walking down or right, a mob's cell changes on arrival; walking up or left, in
    // the first update of the walk.
    const Case cases[] = {
        {"down from two cells above", mobRow(0, 3, 1, 5, 0, 12, {0}), 61},
        {"right from the left", mobRow(0, 2, 3, 5, 0, 12, {2}), 31},
        {"up from below", mobRow(0, 3, 4, 5, 1, 12, {1}), 2},
        {"left from the right", mobRow(0, 4, 3, 5, 2, 12, {3}), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ContentFixture fixture;
        placeMobTen(fixture, c.mob);
        auto session = fixture.start(startPlay);
        runThrough(*session, c.movieFrame - 1);
        EXPECT_EQ(session->backend().moviePlays(), 0);
        EXPECT_EQ(gameState.column, 3);
        runThrough(*session, c.movieFrame);
        EXPECT_EQ(session->backend().moviePlays(), 1);
        EXPECT_EQ(gameState.column, 9);
        EXPECT_EQ(gameState.row, 4);
        EXPECT_EQ(mobs[10].found, 0);
        runThrough(*session, c.movieFrame + 60);
        EXPECT_EQ(session->backend().moviePlays(), 1);
    }
}

TEST(ScriptedMovie, ClosingTheWindowDuringTheMovieEndsTheLoopAfterThePlayerIsMoved) {
    ContentFixture fixture;
    placeMobTen(fixture, mobRow(0, 3, 4, 5, 0, 12, {1}));  // meets the player in frame 2
    auto session = fixture.start(startPlay);
    session->backend().setCloseDuringMovie(true);
    EXPECT_TRUE(session->runFrame());  // new game
    EXPECT_TRUE(session->runFrame());  // title
    EXPECT_TRUE(session->runFrame());  // play: the movie, closed during it
    EXPECT_EQ(session->backend().moviePlays(), 1);
    EXPECT_EQ(gameState.column, 9);
    EXPECT_EQ(gameState.row, 4);
    EXPECT_FALSE(session->runFrame());  // the next frame's present ends the loop
    EXPECT_FALSE(session->runFrame());
    EXPECT_EQ(session->backend().moviePlays(), 1);
}
