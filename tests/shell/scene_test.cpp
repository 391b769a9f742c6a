// The scene machine, the key hold counters and the music, frame by frame through the
// real main loop on the headless back-end.

#include "shell/scene.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/platform.h"
#include "records/game_state.h"
#include "records/key_hold.h"
#include "shell/music.h"
#include "support/draw_queries.h"
#include "support/fixture.h"

namespace {

using Kind = platform::DrawOp::Kind;

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The fixture has no title picture of its own; any decodable PNG stands in for it.
void addTitleImage(ContentFixture& content) {
    content.write("Image/title.png",
                  fileBytes(std::filesystem::path(KOBBEL_SOURCE_DIR) / "content/Image/binn.png"));
}

bool isTitleFrame(const std::vector<platform::DrawOp>& draws) {
    return !draws.empty() && draws.front().kind == Kind::fill && draws.front().rgb[1] == 200;
}

TEST(SceneMachine, NewGameInFrameZeroThenTheTitleWithItsThreeDraws) {
    ContentFixture content;
    addTitleImage(content);
    auto session = content.start();

    session->runFrame();
    EXPECT_EQ(scene, sceneTitle);
    EXPECT_TRUE(session->draws().empty()) << "the new game's frame presents a cleared screen";
    EXPECT_TRUE(session->backend().isPlaying("Music/PXWSummer_Opening.ogg"));
    EXPECT_FALSE(session->backend().isPlaying("Music/area1.ogg"));

    for (int frame = 1; frame <= 3; ++frame) {
        session->runFrame();
        EXPECT_EQ(scene, sceneTitle);
        const auto& draws = session->draws();
        ASSERT_EQ(draws.size(), 3u) << "frame " << frame;
        EXPECT_EQ(draws[0].kind, Kind::fill);
        EXPECT_EQ(draws[0].x, 0);
        EXPECT_EQ(draws[0].y, 0);
        EXPECT_EQ(draws[0].x2, 639);
        EXPECT_EQ(draws[0].y2, 479);
        EXPECT_EQ(draws[0].rgb, (std::array<int, 3>{0, 200, 0}));
        EXPECT_EQ(draws[1].kind, Kind::image);
        EXPECT_EQ(draws[1].src, "Image/title.png");
        EXPECT_EQ(draws[1].cell, -1);
        EXPECT_EQ(draws[1].x, 0);
        EXPECT_EQ(draws[1].y, 0);
        EXPECT_EQ(draws[2].kind, Kind::text);
        EXPECT_FALSE(draws[2].createdFont);
        EXPECT_EQ(draws[2].x, 200);
        EXPECT_EQ(draws[2].y, 200);
        EXPECT_EQ(draws[2].rgb, (std::array<int, 3>{20, 20, 20}));
        EXPECT_EQ(draws[2].text, "PUSH_Z");
    }
}

TEST(SceneMachine, ZHeldWhenTheTitleFirstShowsStartsPlayInThatFrameAndTheTitleIsDrawnOnce) {
    ContentFixture content;
    addTitleImage(content);
    auto session = content.start("0 6 z");
    int titleFrames = 0;
    std::vector<int> scenes;
    for (int frame = 0; frame <= 4; ++frame) {
        session->runFrame();
        scenes.push_back(scene);
        titleFrames += isTitleFrame(session->draws()) ? 1 : 0;
        if (frame == 1) {
            EXPECT_FALSE(session->backend().isPlaying("Music/PXWSummer_Opening.ogg"));
            EXPECT_TRUE(session->backend().isPlaying("Music/area1.ogg"));
        }
        if (frame == 2) {
            // The first frame of play draws the room first.
            ASSERT_FALSE(session->draws().empty());
            EXPECT_EQ(session->draws().front().src, chipSheetFile);
        }
    }
    EXPECT_EQ(scenes, (std::vector<int>{1, 2, 2, 2, 2}));
    EXPECT_EQ(titleFrames, 1);
}

TEST(SceneMachine, EscHeldKeepsResettingAndTheTitleShowsTheFrameAfterRelease) {
    ContentFixture content;
    addTitleImage(content);
    // Play from frame 2, walk right, Esc held over frames 6 to 9.
    auto session = content.start("1 1 z\n2 20 right\n6 9 esc");
    session->runUntil(6);
    EXPECT_EQ(scene, scenePlay);
    ASSERT_TRUE(gameState.moving);

    session->runFrame();  // frame 6: play, then Esc at its end
    EXPECT_EQ(scene, sceneNewGame);
    EXPECT_FALSE(session->draws().empty());
    for (int frame = 7; frame <= 9; ++frame) {
        // Something a new game puts back, spoilt after every frame.
        gameState.column = 17;
        gameState.moving = true;
        session->runFrame();
        EXPECT_EQ(scene, sceneNewGame) << "frame " << frame;
        EXPECT_TRUE(session->draws().empty()) << "frame " << frame;
        EXPECT_EQ(gameState.column, 3) << "frame " << frame << " ran a new game";
        EXPECT_FALSE(gameState.moving);
    }
    session->runFrame();  // frame 10: Esc up, the last new game
    EXPECT_EQ(scene, sceneTitle);
    EXPECT_TRUE(session->draws().empty());
    session->runFrame();  // frame 11: the title
    EXPECT_TRUE(isTitleFrame(session->draws()));
    EXPECT_EQ(scene, sceneTitle);
}

TEST(KeyHoldCounters, CountOneOnlyOnTheFirstRefreshedFrameOfAPress) {
    ContentFixture content;
    // Z is down from frame 0, but the counters are refreshed in play only (frame 2 on).
    auto session = content.start("0 4 z\n6 6 z\n0 1 down");
    std::vector<int> holdZ;
    std::vector<int> holdDown;
    for (int frame = 0; frame <= 7; ++frame) {
        session->runFrame();
        holdZ.push_back(keyHoldCounters[platform::keyZ]);
        holdDown.push_back(keyHoldCounters[platform::keyDown]);
    }
    EXPECT_EQ(holdZ, (std::vector<int>{0, 0, 1, 2, 3, 0, 1, 0}));
    // Down went down and up again outside play: its counter never saw it.
    EXPECT_EQ(holdDown, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(KeyHoldCounters, AKeyHeldAcrossAResetGoesOnCounting) {
    ContentFixture content;
    // Z held from frame 3 through Esc (frame 5), the new game (6) and the title (7),
    // which it leaves at once, into play again (8).
    auto session = content.start("1 1 z\n3 20 z\n5 5 esc");
    std::vector<int> scenes;
    std::vector<int> holdZ;
    for (int frame = 0; frame <= 9; ++frame) {
        session->runFrame();
        scenes.push_back(scene);
        holdZ.push_back(keyHoldCounters[platform::keyZ]);
    }
    EXPECT_EQ(scenes, (std::vector<int>{1, 2, 2, 2, 2, 0, 1, 2, 2, 2}));
    EXPECT_EQ(holdZ, (std::vector<int>{0, 0, 0, 1, 2, 3, 3, 3, 4, 5}));
}

// Counts the starts of each sound, so that a restart can be told from playing on.
class CountingBackend : public platform::HeadlessBackend {
public:
    void playSoundLooped(int sound) override {
        ++starts[sound];
        HeadlessBackend::playSoundLooped(sound);
    }
    std::map<int, int> starts;
};

TEST(Music, PlayMusicLoopedLeavesAPlayingSoundAloneAndRestartsAStoppedOne) {
    ContentFixture content;
    std::filesystem::current_path(content.folder());
    CountingBackend backend;
    platform::installBackend(&backend);
    ASSERT_EQ(platform::initialise(), 0);
    const int sound = platform::loadSound("Music\\area1.ogg");
    ASSERT_NE(sound, -1);

    playMusicLooped(sound);
    EXPECT_EQ(backend.starts[sound], 1);
    EXPECT_EQ(platform::soundState(sound), 1);
    playMusicLooped(sound);
    EXPECT_EQ(backend.starts[sound], 1) << "a playing sound plays on";
    platform::stopSound(sound);
    playMusicLooped(sound);
    EXPECT_EQ(backend.starts[sound], 2) << "a stopped sound starts again from its beginning";
    EXPECT_EQ(platform::soundState(sound), 1);

    platform::shutDown();
    platform::installBackend(nullptr);
}

TEST(Music, FollowsTheScenesThroughTheRealLoop) {
    ContentFixture content;
    std::filesystem::current_path(content.folder());
    CountingBackend backend;
    platform::installBackend(&backend);
    startUp();
    const auto runFrameWith = [&](std::initializer_list<int> keys) {
        std::array<bool, 256> down{};
        for (int key : keys) down[key] = true;
        backend.setKeysDown(down);
        ASSERT_TRUE(runMainLoopPass());
    };
    runFrameWith({});                     // new game: the opening music starts
    runFrameWith({platform::keyEscape});  // title, Esc: a new game follows
    runFrameWith({});                     // new game while the opening music plays
    EXPECT_EQ(backend.starts[openingMusic], 1) << "the opening music is not restarted";
    runFrameWith({platform::keyZ});  // title to play
    EXPECT_EQ(backend.starts[areaMusic], 1);
    EXPECT_EQ(platform::soundState(openingMusic), 0);
    runFrameWith({platform::keyEscape});  // play, Esc
    runFrameWith({});                     // new game: area music stops, opening restarts
    EXPECT_EQ(platform::soundState(areaMusic), 0);
    EXPECT_EQ(backend.starts[openingMusic], 2);
    runFrameWith({platform::keyZ});
    EXPECT_EQ(backend.starts[areaMusic], 2) << "the area music starts again from its beginning";
    EXPECT_EQ(platform::soundState(areaMusic), 1);
    shutDownGame();
    platform::installBackend(nullptr);
}

}  // namespace
