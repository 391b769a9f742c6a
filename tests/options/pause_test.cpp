// The pause both front-ends run: each change reaches the window and is saved at once, only
// what the player changed is kept, and the pause ends on Resume, Quit or a closed window.

#include "options/pause.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "story/language.h"

namespace {

using platform::MenuInput;
using Meaning = MenuInput::Meaning;

// A window that is handed its presses round by round and notes what it is told.
class ScriptedWindow : public platform::WindowBackend {
public:
    // Each call of `readMenuInput` uses up one round. An empty round is a pass without input,
    // which is not the same as having no rounds left.
    std::deque<std::vector<MenuInput>> rounds;
    // The calls in the order they came, so that a test can check both what the window was told and
    // that nothing else was.
    std::vector<std::string> told;
    int shown = 0;

    bool takePauseRequest() override { return false; }
    void setPaused(bool paused) override { told.push_back(paused ? "paused" : "playing"); }
    bool readMenuInput(std::vector<MenuInput>& inputs) override {
        // A script that never resumes or quits therefore ends as a closed window and cannot keep
        // the pause running for ever.
        if (rounds.empty()) return false;  // closed
        inputs = rounds.front();
        rounds.pop_front();
        return true;
    }
    void showAbove(const std::vector<platform::DrawOp>&) override { ++shown; }
    void setMusicVolume(int volume) override { told.push_back("volume " + std::to_string(volume)); }
    void setFullscreen(bool on) override { told.push_back(on ? "fullscreen" : "windowed"); }
    void setScaleMode(platform::ScaleMode) override { told.push_back("scale"); }
    void setBindings(const std::vector<platform::BindingEntry>& keys,
                     const std::vector<platform::BindingEntry>&) override {
        // Only action 0's names are noted, so a test that binds another action would not see its
        // key here.
        told.push_back("keys " + boundNames(keys, 0));
    }
    void setPauseOnFocusLoss(bool) override { told.push_back("focus"); }

    int initialise() override { return 0; }
    void shutDown() override {}
    int present() override { return 0; }
    int pumpMessages() override { return 0; }
    int clearScreen() override { return 0; }
    void draw(std::vector<platform::DrawOp>&&) override {}
    std::optional<platform::ImageSize> openImage(const std::string&,
                                                 std::optional<platform::Colour>) override {
        return std::nullopt;
    }
    bool isKeyDown(int) override { return false; }
    void readAllKeys(std::uint8_t keys[256]) override { std::fill(keys, keys + 256, 0); }
    int loadSound(const char*) override { return -1; }
    void playSoundLooped(int) override {}
    int soundState(int) override { return 0; }
    void stopSound(int) override {}
    void playMovie(const char*) override {}
};

// Serves for keys and pad buttons alike. W's code 9 is in none of the default lists below, so it
// can be bound without a clash.
int namedKey(std::string_view name) {
    return name == "W" ? 9 : name == "Up" ? 1 : 0;
}

MenuInput press(Meaning meaning, std::string name = "") {
    return {MenuInput::Source::key, meaning, std::move(name)};
}
const MenuInput up = press(Meaning::up), down = press(Meaning::down), right = press(Meaning::right),
                confirm = press(Meaning::confirm), back = press(Meaning::back);

// The screen and the pause work on the members declared before them, so that order has to stay.
// The save callback holds `this`; a copied PauseRun would go on saving into the first one.
struct PauseRun {
    ScriptedWindow window;
    Settings current, saved;
    std::vector<Settings> saves;
    OptionsScreen screen{current,
                         {namedKey,
                          namedKey,
                          {{{1}, {2}, {3}, {4}, {5}, {6}}},
                          {{{1}, {2}, {3}, {4}, {5}, {6}}},
                          {7}},
                         Language::english,
                         Language::english};
    // Each save is stored as a copy, so a test can look at the settings as they were then, even
    // after later changes.
    Pause pause{window, screen, current, saved, [this](const Settings& s) { saves.push_back(s); }};
};

TEST(Pause, EachChangeAppliesAndIsSavedAtOnceAndOnlyThePlayersIsKept) {
    PauseRun run;
    run.saved.display.musicVolume = 100;
    run.current.display.musicVolume = 0;  // muted for this run only, as --mute does
    const Language before = textLanguage;
    // This is a global that the pause itself changes, so the old value is put back at the end for
    // the tests that follow.
    textLanguage = Language::english;
    // The selected row carries over between rounds: two downs reach row 2, fullscreen, and two
    // more reach row 4, the language. The third round is empty, and the last one resumes.
    run.window.rounds = {{down, down, right}, {down, down, right}, {}, {back}};
    EXPECT_TRUE(runPause(run.pause));
    // The muted volume is not mentioned, and neither is the language, which does not go through
    // the window.
    EXPECT_EQ(run.window.told, (std::vector<std::string>{"paused", "fullscreen", "playing"}));
    // The language changed in the same round as the screen's texts, and was kept.
    EXPECT_EQ(textLanguage, Language::japanese);
    // One save for each round that changed something; the empty round and the resume add none.
    ASSERT_EQ(run.saves.size(), 2u);
    EXPECT_TRUE(run.saves[0].display.fullscreen);
    EXPECT_FALSE(run.saves[0].language.has_value());
    EXPECT_EQ(run.saves[1].language, Language::japanese);
    // The mute in `current` must not leak into what is saved, even though other settings were
    // saved meanwhile.
    EXPECT_EQ(run.saved.display.musicVolume, 100);
    EXPECT_EQ(run.window.shown, 3);  // each round but the last, which resumed
    textLanguage = before;
}

TEST(Pause, ABindingReachesTheWindowAtOnce) {
    PauseRun run;
    // Three ups from the top wrap to rows 8, 7 and 6, the controls; one confirm opens the page and
    // the next awaits a key for action 0. After W, the first back leaves the page and the second
    // resumes.
    run.window.rounds = {{up, up, up, confirm, confirm}, {press(Meaning::none, "W")}, {back, back}};
    EXPECT_TRUE(runPause(run.pause));
    EXPECT_EQ(run.window.told, (std::vector<std::string>{"paused", "keys W", "playing"}));
    EXPECT_EQ(boundNames(run.saved.keyBindings, 0), "W");
}

TEST(Pause, QuitOrAClosedWindowEndsIt) {
    PauseRun quitting;
    // One up wraps to Quit, and confirm chooses it.
    quitting.window.rounds = {{up, confirm}};
    EXPECT_FALSE(runPause(quitting.pause));
    PauseRun closed;
    // The only round moves the selection; the next read finds the window closed. Moving is no
    // change, so nothing may be saved.
    closed.window.rounds = {{down}};
    EXPECT_FALSE(runPause(closed.pause));
    EXPECT_EQ(closed.window.shown, 1);
    EXPECT_TRUE(closed.saves.empty());
}

}  // namespace
