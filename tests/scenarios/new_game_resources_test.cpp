// Every new game makes the message font and loads the title and mob images again; the
// previous game's are released, so a player who starts over a thousand times does not
// see memory grow.

#include <gtest/gtest.h>

#include "platform/backend.h"
#include "shell/scene.h"
#include "support/fixture.h"

TEST(NewGameResources, AThousandNewGamesKeepTheLiveImagesAndFontsFlat) {
    ContentFixture fixture;
    fixture.setMobs({mobRow(0, 8, 8, 5, 0, 12, {0, 1})});
    // Esc held: every frame ends in scene 0, so every frame is a new game.
    auto session = fixture.start("0 1009 esc\n");
    session->runUntil(10);
    const int images = platform::liveImages();
    const int fonts = platform::liveFonts();
    EXPECT_EQ(fonts, 1);
    EXPECT_GT(images, 0);
    session->runUntil(1010);
    ASSERT_EQ(session->framesRun(), 1010);
    EXPECT_EQ(platform::liveImages(), images);
    EXPECT_EQ(platform::liveFonts(), fonts);
}

TEST(NewGameResources, GamesEndedByTheFoundMessageKeepThemFlatToo) {
    ContentFixture fixture;
    // A soldier on (3, 0) facing down sees the start cell, so a step down is found.
    fixture.setMobs({mobRow(0, 3, 0, 0, 0, 12, {5})});
    // Down always held; Z down every other frame starts play and turns the pages.
    std::string keys = "0 2999 down\n";
    for (int frame = 1; frame < 3000; frame += 2) {
        keys += std::to_string(frame) + " " + std::to_string(frame) + " z\n";
    }
    auto session = fixture.start(keys);
    session->runUntil(2);
    const int images = platform::liveImages();
    const int fonts = platform::liveFonts();
    int gamesEnded = 0;
    while (session->framesRun() < 3000) {
        ASSERT_TRUE(session->runFrame());
        if (scene != sceneNewGame) continue;
        ++gamesEnded;
        ASSERT_TRUE(session->runFrame());  // the new game
        EXPECT_EQ(platform::liveImages(), images);
        EXPECT_EQ(platform::liveFonts(), fonts);
    }
    EXPECT_GE(gamesEnded, 50);
}
