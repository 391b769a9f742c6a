// The message window and the story script, frame by frame through the real main loop.
// Messages are opened the way a player meets them: by a map event on the start cell
// (it fires in frame 2, the first frame of play) or by a mob that finds the player.

#include "story/message_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "records/game_state.h"
#include "records/mob.h"
#include "shell/scene.h"
#include "story/story_script.h"
#include "support/draw_lists.h"
#include "support/fixture.h"

using nlohmann::ordered_json;

namespace {

// Frame 0 is the new game, Z in frame 1 starts play; an event on the start cell then
// opens its message in frame 2, and the window grows in frames 3 to 19.
constexpr int openedFrame = 2;
constexpr int firstShownFrame = 19;
constexpr int firstLinesFrame = 20;

ordered_json fill(int x1, int y1, int x2, int y2, int grey) {
    return {{"op", "fill"}, {"x1", x1}, {"y1", y1},
            {"x2", x2},     {"y2", y2}, {"rgb", {grey, grey, grey}}};
}

ordered_json line(int y, int grey, const std::string& text) {
    return {{"op", "text"}, {"font", "message"},         {"x", 30},
            {"y", y},       {"rgb", {grey, grey, grey}}, {"text", text}};
}

ordered_json windowDraws(const TraceSession& session) {
    return drawsWithOp(session, {"fill", "text"});
}

std::vector<std::string> shownLines() {
    std::vector<std::string> lines;
    for (const char* text : messageWindow.lines) lines.push_back(platform::shiftJisToUtf8(text));
    return lines;
}

std::unique_ptr<TraceSession> startWithEvent(ContentFixture& fixture, int step, int windowY,
                                             const std::string& keys) {
    fixture.setEvents({{0, 3, 3, step, windowY, 7}});
    return fixture.start(startPlay + keys);
}

const std::vector<std::string> step0Lines = {
    "王宮の人間に見つからないように", "コッベルを操って城内を探索して悪戯するゲー", "(体験版)"};
const std::vector<std::string> step1Lines = {"人に見つかりそうになっても",
                                             "動かなければ見つかりません！", ""};
const std::vector<std::string> noLines = {"", "", ""};

}  // namespace

TEST(MessageWindowOpening, GrowsTwentyAndThreePerFrameForSeventeenFrames) {
    ContentFixture fixture;
    auto session = startWithEvent(fixture, 0, 200, "");
    struct Frame {
        int frame;
        float halfWidth, halfHeight;
        int state;
    };
    // Frame 2 opens the window; frames 3..19 grow it. The height overshoots to 51.
    const Frame frames[] = {
        {2, 0, 0, 1},     {3, 20, 3, 1},    {4, 40, 6, 1},    {5, 60, 9, 1},    {6, 80, 12, 1},
        {7, 100, 15, 1},  {8, 120, 18, 1},  {9, 140, 21, 1},  {10, 160, 24, 1}, {11, 180, 27, 1},
        {12, 200, 30, 1}, {13, 220, 33, 1}, {14, 240, 36, 1}, {15, 260, 39, 1}, {16, 280, 42, 1},
        {17, 300, 45, 1}, {18, 300, 48, 1}, {19, 300, 51, 2}, {20, 300, 51, 2},
    };
    for (const Frame& f : frames) {
        runThrough(*session, f.frame);
        SCOPED_TRACE("frame " + std::to_string(f.frame));
        EXPECT_EQ(messageWindow.halfWidth, f.halfWidth);
        EXPECT_EQ(messageWindow.halfHeight, f.halfHeight);
        EXPECT_EQ(messageWindow.state, f.state);
        EXPECT_EQ(messageWindow.centreY, 200);
        EXPECT_EQ(messageWindow.step, 0);
    }
}

TEST(MessageWindowOpening, DrawsThreeRectanglesAndFromTheEighteenthFrameTheLines) {
    ContentFixture fixture;
    auto session = startWithEvent(fixture, 0, 200, "");
    struct Frame {
        int frame;
        ordered_json draws;
    };
    const Frame frames[] = {
        // Opened in this frame at no size: the band and the inside have their corners
        // reversed and still fill the area between them.
        {openedFrame,
         {fill(320, 200, 320, 200, 55), fill(321, 201, 319, 199, 222),
          fill(326, 206, 314, 194, 1)}},
        {3,
         {fill(300, 197, 340, 203, 55), fill(301, 198, 339, 202, 222),
          fill(306, 203, 334, 197, 1)}},
        {4,
         {fill(280, 194, 360, 206, 55), fill(281, 195, 359, 205, 222),
          fill(286, 200, 354, 200, 1)}},
        // Shown from its 17th frame of opening, its lines still empty.
        {firstShownFrame,
         {fill(20, 149, 620, 251, 55), fill(21, 150, 619, 250, 222), fill(26, 155, 614, 245, 1),
          line(164, 250, ""), line(189, 210, ""), line(214, 170, "")}},
        {firstLinesFrame,
         {fill(20, 149, 620, 251, 55), fill(21, 150, 619, 250, 222), fill(26, 155, 614, 245, 1),
          line(164, 250, step0Lines[0]), line(189, 210, step0Lines[1]),
          line(214, 170, step0Lines[2])}},
    };
    for (const Frame& f : frames) {
        runThrough(*session, f.frame);
        EXPECT_EQ(windowDraws(*session), f.draws) << "frame " << f.frame;
        // The window lies over everything else drawn in the frame.
        const auto& draws = session->draws();
        ASSERT_GE(draws.size(), f.draws.size());
        EXPECT_EQ(drawToJson(draws[draws.size() - f.draws.size()]), f.draws[0]);
    }
}

TEST(MessageWindowPaging, ZCountsOnlyOnTheFirstFrameOfAPressWhileShown) {
    struct Case {
        const char* what;
        std::string zKeys;
        std::vector<std::pair<int, std::vector<std::string>>> linesAtFrame;
    };
    const Case cases[] = {
        {"Z in the first frame that applies entries skips the first step's lines",
         "20 20 z\n",
         {{firstShownFrame, noLines}, {firstLinesFrame, step1Lines}, {24, step1Lines}}},
        {"Z one frame later turns one page",
         "21 21 z\n",
         {{firstLinesFrame, step0Lines}, {21, step1Lines}}},
        {"holding Z turns one page only", "21 30 z\n", {{21, step1Lines}, {30, step1Lines}}},
        {"a press begun while the window opens is not counted once it is shown",
         "10 25 z\n",
         {{firstLinesFrame, step0Lines}, {25, step0Lines}, {26, step0Lines}}},
        {"a second press turns the next page",
         "21 21 z\n23 23 z\n",
         {{22, step1Lines},
          {23, {"今は見つかってもデメリットはありませんが", "本来は死にます", ""}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ContentFixture fixture;
        auto session = startWithEvent(fixture, 0, 320, c.zKeys);
        for (const auto& [frame, lines] : c.linesAtFrame) {
            runThrough(*session, frame);
            EXPECT_EQ(shownLines(), lines) << "frame " << frame;
            EXPECT_EQ(messageWindow.state, messageShown) << "frame " << frame;
        }
    }
}

TEST(MessageWindowClosing, ClosingStepDrawsAnEmptyWindowThenShrinksForSeventeenFrames) {
    ContentFixture fixture;
    // Step 43 is a text step just before the closing step 44. Down is held from the
    // press on: the player may only move once the window has closed.
    auto session = startWithEvent(fixture, 43, 200, "22 22 z\n22 60 down\n");
    runThrough(*session, 21);
    EXPECT_EQ(shownLines(),
              (std::vector<std::string>{"メイドと重なればスカートの中の中のに入れます", "", ""}));

    runThrough(*session, 22);
    EXPECT_EQ(messageWindow.state, messageClosing);
    EXPECT_EQ(messageWindow.step, 44);
    EXPECT_EQ(shownLines(), noLines);
    EXPECT_EQ(windowDraws(*session),
              (ordered_json{fill(20, 149, 620, 251, 55), fill(21, 150, 619, 250, 222),
                            fill(26, 155, 614, 245, 1)}));

    struct Frame {
        int frame;
        float halfWidth, halfHeight;
        int state;
    };
    const Frame frames[] = {
        {23, 280, 48, 3}, {24, 260, 45, 3}, {25, 240, 42, 3}, {26, 220, 39, 3}, {27, 200, 36, 3},
        {28, 180, 33, 3}, {29, 160, 30, 3}, {30, 140, 27, 3}, {31, 120, 24, 3}, {32, 100, 21, 3},
        {33, 80, 18, 3},  {34, 60, 15, 3},  {35, 40, 12, 3},  {36, 20, 9, 3},   {37, 0, 6, 3},
        {38, 0, 3, 3},    {39, 0, 0, 0},
    };
    for (const Frame& f : frames) {
        runThrough(*session, f.frame);
        SCOPED_TRACE("frame " + std::to_string(f.frame));
        EXPECT_EQ(messageWindow.halfWidth, f.halfWidth);
        EXPECT_EQ(messageWindow.halfHeight, f.halfHeight);
        EXPECT_EQ(messageWindow.state, f.state);
        // The world stands still through the frame in which the window closes.
        EXPECT_FALSE(gameState.moving);
        EXPECT_EQ(gameState.row, 3);
        // The thin last frames cross their corners; the closed window is not drawn.
        if (f.frame == 38) {
            EXPECT_EQ(windowDraws(*session),
                      (ordered_json{fill(320, 197, 320, 203, 55), fill(321, 198, 319, 202, 222),
                                    fill(326, 203, 314, 197, 1)}));
        }
        if (f.frame == 39) {
            EXPECT_EQ(windowDraws(*session), ordered_json::array());
        }
    }
    runThrough(*session, 40);
    EXPECT_TRUE(gameState.moving);
    EXPECT_EQ(messageWindow.state, messageClosed);  // the event fired once only
}

TEST(MessageWindowSteps, StepWithoutEntryShowsEmptyLinesUntilPagedToTheFoundTextAndANewGame) {
    ContentFixture fixture;
    auto session = startWithEvent(fixture, 45, 300,
                                  "21 21 z\n23 23 z\n25 25 z\n27 27 z\n29 29 z\n31 31 z\n"
                                  "33 33 z\n");
    runThrough(*session, 28);
    EXPECT_EQ(messageWindow.step, 49);
    EXPECT_EQ(shownLines(), noLines);
    EXPECT_EQ(windowDraws(*session),
              (ordered_json{fill(20, 249, 620, 351, 55), fill(21, 250, 619, 350, 222),
                            fill(26, 255, 614, 345, 1), line(264, 250, ""), line(289, 210, ""),
                            line(314, 170, "")}));
    runThrough(*session, 29);
    EXPECT_EQ(messageWindow.step, 50);
    EXPECT_EQ(shownLines(), (std::vector<std::string>{"やばい！みつかった！", "", ""}));

    // Step 51 closes the window and sends the game to a new game.
    runThrough(*session, 31);
    EXPECT_EQ(messageWindow.step, 51);
    EXPECT_EQ(messageWindow.state, messageClosing);
    EXPECT_EQ(scene, sceneNewGame);
    EXPECT_EQ(windowDraws(*session),
              (ordered_json{fill(20, 249, 620, 351, 55), fill(21, 250, 619, 350, 222),
                            fill(26, 255, 614, 345, 1)}));

    runThrough(*session, 32);  // the new game draws nothing
    EXPECT_EQ(scene, sceneTitle);
    EXPECT_TRUE(session->draws().empty());
    EXPECT_EQ(messageWindow.state, messageClosing);
    EXPECT_EQ(messageWindow.halfWidth, 0);
    EXPECT_EQ(messageWindow.halfHeight, 0);

    runThrough(*session, 33);  // the title, without the window; Z starts play
    EXPECT_EQ(
        drawsWithOp(*session, {"fill", "text"}),
        (ordered_json{
            {{"op", "fill"}, {"x1", 0}, {"y1", 0}, {"x2", 639}, {"y2", 479}, {"rgb", {0, 200, 0}}},
            {{"op", "text"},
             {"font", "default"},
             {"x", 200},
             {"y", 200},
             {"rgb", {20, 20, 20}},
             {"text", "PUSH_Z"}}}));

    // The closing finishes in the first frame of play; the world moves from the next,
    // and the re-armed event opens its message again.
    runThrough(*session, 34);
    EXPECT_EQ(messageWindow.state, messageClosed);
    EXPECT_EQ(windowDraws(*session), ordered_json::array());
    runThrough(*session, 35);
    EXPECT_EQ(messageWindow.state, messageOpening);
    EXPECT_EQ(messageWindow.step, 45);
}

// A step with no closing step after it would hold the world for good; it closes the
// window instead, as a closing step does, without a new game.
TEST(MessageWindowSteps, StepOutsideTheScriptClosesTheWindow) {
    for (int step : {52, 60, 1000000, -1, -52}) {
        SCOPED_TRACE("step " + std::to_string(step));
        ContentFixture fixture;
        auto session = startWithEvent(fixture, step, 240, "30 40 down\n");
        runThrough(*session, firstShownFrame);
        EXPECT_EQ(messageWindow.state, messageShown);
        runThrough(*session, firstLinesFrame);
        EXPECT_EQ(messageWindow.state, messageClosing);
        EXPECT_EQ(shownLines(), noLines);
        EXPECT_EQ(windowDraws(*session),
                  (ordered_json{fill(20, 189, 620, 291, 55), fill(21, 190, 619, 290, 222),
                                fill(26, 195, 614, 285, 1)}));
        runThrough(*session, 37);
        EXPECT_EQ(messageWindow.state, messageClosed);
        EXPECT_FALSE(gameState.moving);
        runThrough(*session, 38);
        EXPECT_TRUE(gameState.moving);
        EXPECT_EQ(scene, scenePlay);
    }
}

TEST(MessageWindowSteps, NewGameLeavesAShownMessageOpenAtNoSize) {
    ContentFixture fixture;
    // Esc in frame 21 while step 8 is shown; frame 22 is the new game, Z on the title
    // in frame 23, play again from frame 24.
    auto session = startWithEvent(fixture, 8, 200,
                                  "21 21 esc\n23 23 z\n26 26 z\n28 28 z\n30 30 z\n32 32 z\n"
                                  "34 34 z\n");
    const std::string step8 = "コッベル「しゃぁねぇ、鍵ぃ探すかぃ・・・後身体・・・」";
    runThrough(*session, 22);
    EXPECT_EQ(scene, sceneTitle);
    EXPECT_EQ(messageWindow.state, messageShown);
    EXPECT_EQ(messageWindow.halfWidth, 0);
    EXPECT_EQ(messageWindow.halfHeight, 0);

    runThrough(*session, 24);
    EXPECT_EQ(messageWindow.state, messageShown);
    EXPECT_EQ(windowDraws(*session),
              (ordered_json{fill(320, 200, 320, 200, 55), fill(321, 201, 319, 199, 222),
                            fill(326, 206, 314, 194, 1), line(215, 250, step8), line(240, 210, ""),
                            line(265, 170, "")}));
    runThrough(*session, 26);
    EXPECT_EQ(shownLines(), (std::vector<std::string>{"コッベル「ふぁっ！？」", "", ""}));
    EXPECT_EQ(messageWindow.halfHeight, 0);

    // Step 13 closes; the shrinking finishes in its first frame.
    runThrough(*session, 34);
    EXPECT_EQ(messageWindow.step, 13);
    EXPECT_EQ(messageWindow.state, messageClosing);
    runThrough(*session, 35);
    EXPECT_EQ(messageWindow.state, messageClosed);
    EXPECT_EQ(windowDraws(*session), ordered_json::array());
    // The new game armed the event again: it fires in the next frame of play.
    runThrough(*session, 36);
    EXPECT_EQ(messageWindow.state, messageOpening);
    EXPECT_EQ(messageWindow.step, 8);
}

// An event opens its message at the start of a frame; later in that frame a soldier
// finds the stepping player. The found message waits until the event's window closes.
TEST(MessageWindowSteps, SecondOpenIsIgnoredWhileAMessageIsOpen) {
    ContentFixture fixture;
    fixture.setEvents({{0, 3, 4, 43, 200, 7}});
    // A soldier on (3, 7) that turns up and never moves: it sees (3, 4) to (3, 6).
    fixture.setMobs({mobRow(0, 3, 7, 0, 0, 12, {6})});
    auto session = fixture.start(startPlay + "2 15 down\n34 34 z\n");

    runThrough(*session, 14);  // arrival on (3, 4): standing, only noticed
    EXPECT_TRUE(mobs[0].noticed);
    EXPECT_EQ(mobs[0].found, 0);
    EXPECT_EQ(messageWindow.state, messageClosed);

    runThrough(*session, 15);  // the event fires, then the next step is seen
    EXPECT_EQ(mobs[0].found, 1);
    EXPECT_EQ(messageWindow.state, messageOpening);
    EXPECT_EQ(messageWindow.step, 43);
    EXPECT_EQ(messageWindow.centreY, 200);
    EXPECT_EQ(drawsWithOp(*session, {"centre"}).size(), 1u);

    runThrough(*session, 33);
    EXPECT_EQ(messageWindow.step, 43);
    EXPECT_EQ(messageWindow.centreY, 200);
    EXPECT_EQ(shownLines()[0], "メイドと重なればスカートの中の中のに入れます");
    EXPECT_EQ(drawsWithOp(*session, {"centre"})[0]["src"], "Image/bikkuri.png");

    // The event's window closes in frame 51; the mob is drawn after that and opens the
    // found message in the same frame.
    runThrough(*session, 50);
    EXPECT_EQ(messageWindow.state, messageClosing);
    runThrough(*session, 51);
    EXPECT_EQ(messageWindow.state, messageOpening);
    EXPECT_EQ(messageWindow.step, 50);
    EXPECT_EQ(messageWindow.centreY, 300);
    runThrough(*session, 69);
    EXPECT_EQ(shownLines(), (std::vector<std::string>{"やばい！みつかった！", "", ""}));
}

TEST(StoryScript, EveryStepHasItsEntryAndEveryLineDecodesToItsText) {
    using Kind = StoryEntryKind;
    struct Step {
        Kind kind;
        std::vector<std::string> lines;
    };
    const std::string fw = "\u3000";  // a full-width blank
    const auto blanks = [&](int n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += fw;
        return text;
    };
    const Step none{Kind::none, {}};
    const Step closing{Kind::closing, {}};
    const std::vector<Step> script = {
        /*  0 */ {Kind::text, step0Lines},
        /*  1 */ {Kind::text, step1Lines},
        /*  2 */ {Kind::text, {"今は見つかってもデメリットはありませんが", "本来は死にます", ""}},
        /*  3 */ {Kind::text, {"ある容器や人の中に入る事で", "特殊な動きをすることができます", ""}},
        /*  4 */ {Kind::text, {"イベントはほぼ未実装です", "", ""}},
        /*  5 */
        {Kind::text, {"が、メイドさんの中に入るイベントは", "半分実装していますのでご安心を", ""}},
        /*  6 */ {Kind::text, {"見つからないように頑張ってみてください", "(ESCキーでリセット", ""}},
        /*  7 */ closing,
        /*  8 */ {Kind::text, {"コッベル「しゃぁねぇ、鍵ぃ探すかぃ・・・後身体・・・」", "", ""}},
        /*  9 */ {Kind::text, {"コッベル「ふぁっ！？」", "", ""}},
        /* 10 */ {Kind::text, {"段ボールである", "", ""}},
        /* 11 */
        {Kind::text,
         {"コッベル「・・・乗り換えるかぃ", "そいから、やりたい放題やって帰ぇるか", ""}},
        /* 12 */ {Kind::text, {"この時、誰もこれから起こる事件をしらなかった", "", ""}},
        /* 13 */ closing,
        /* 14 */ {Kind::text, {"香ばしい匂いがコッベルの鼻を蹂躙する。", "", ""}},
        /* 15 */ {Kind::text, {"この匂いぁ・・・チャーハンかぃ！？", "", ""}},
        /* 16 */ closing,
        /* 17 */
        {Kind::text,
         {"コッベル「べらんめぇ！この俺をよくもこんな場所につれてきてくれたなンナロゥ！」", "",
          ""}},
        /* 18 */ {Kind::text, {"玉座の間の御前で随分とべらんめぇな言葉である", "", ""}},
        /* 19 */ closing,
        /* 20 */
        {Kind::text, {"コッベル「鍵ぁどこだぁ？", "Shiramiつぶしに探すしかねぇかぁ・・・」", ""}},
        /* 21 */ {Kind::text, {"その部屋の前には兵士がいる。", "", ""}},
        /* 22 */ {Kind::text, {"コッベル「てやんでぇい！どうすりゃいいんでぃ！」", "", ""}},
        /* 23 */ {Kind::text, {"そこにメイドが通りかかる。", "", ""}},
        /* 24 */ {Kind::text, {"コッベル「コイツぁ・・・乗り換えるんでぇい！」", "（ゲス顔）", ""}},
        /* 25 */ closing,
        /* 26 */ {Kind::text, {"うっし！帰ぇるか！", "", ""}},
        /* 27 */ closing,
        /* 28 */ none,
        /* 29 */ none,
        /* 30 */ {Kind::text, {"【瓶】でこよう", "", ""}},
        /* 31 */ closing,
        /* 32 */ none,
        none,
        none,
        none,
        none,
        none,
        none,
        none,
        /* 40 */
        {Kind::text,
         {"←食堂   " + blanks(4) + "→↑トイレ(要空き瓶)", blanks(11) + "→↓出口(封鎖)", ""}},
        /* 41 */
        {Kind::text,
         {blanks(4) + "↑玉座(要トイレの水(未実装))", blanks(9) + "宝箱部屋→",
          blanks(2) + "↓宝物庫(空き瓶)"}},
        /* 42 */ closing,
        /* 43 */ {Kind::text, {"メイドと重なればスカートの中の中のに入れます", "", ""}},
        /* 44 */ closing,
        /* 45 */ none,
        none,
        none,
        none,
        none,
        /* 50 */ {Kind::text, {"やばい！みつかった！", "", ""}},
        /* 51 */ {Kind::closingNewGame, {}},
    };
    ASSERT_EQ(script.size(), static_cast<size_t>(storyStepCount));
    for (int step = 0; step < storyStepCount; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const StoryEntry& entry = storyScript[step];
        EXPECT_EQ(entry.kind, script[step].kind);
        if (entry.kind != Kind::text) continue;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(platform::shiftJisToUtf8(entry.lines[i]), script[step].lines[i]);
        }
    }
    // The texts are Shift-JIS bytes in the game, not UTF-8.
    EXPECT_EQ(std::string(storyScript[50].lines[0]),
              "\x82\xE2\x82\xCE\x82\xA2\x81\x49\x82\xDD\x82\xC2\x82\xA9\x82\xC1\x82\xBD\x81\x49");
}

// Level data may place a window at any 32-bit height. One beyond the screen stays
// beyond it, in every frame of its life, rather than wrapping onto the other side.
TEST(MessageWindowOpening, WindowPlacedAtTheEdgeOfTheIntegerRangeStaysOffScreen) {
    for (const int centreY : {2147483647, -2147483647 - 1, 2000000000}) {
        SCOPED_TRACE("centre y " + std::to_string(centreY));
        ContentFixture fixture;
        auto session = startWithEvent(fixture, 43, centreY, "21 21 z\n");
        for (int frame = openedFrame; frame <= 38; ++frame) {
            runThrough(*session, frame);
            for (const auto& draw : windowDraws(*session)) {
                for (const char* y : {"y", "y1", "y2"}) {
                    if (!draw.contains(y)) continue;
                    const int at = draw[y].get<int>();
                    EXPECT_TRUE(centreY > 0 ? at >= 480 : at < 0) << draw << " in frame " << frame;
                }
            }
        }
        EXPECT_EQ(messageWindow.state, messageClosed);
    }
}

// A page turned from the largest step still lands outside the script and closes.
TEST(MessageWindowSteps, TurningThePageFromTheLargestStepClosesTheWindow) {
    ContentFixture fixture;
    auto session = startWithEvent(fixture, 2147483647, 240, "20 20 z\n");
    runThrough(*session, firstLinesFrame);
    EXPECT_EQ(messageWindow.state, messageClosing);
    EXPECT_EQ(shownLines(), noLines);
    runThrough(*session, 37);
    EXPECT_EQ(messageWindow.state, messageClosed);
    EXPECT_EQ(scene, scenePlay);
}
