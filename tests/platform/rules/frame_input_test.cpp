// The frame input both window back-ends read their game keys by: keys, pads and touch
// handed in as values, through the player's bindings, with presses between frames, the
// pause's requests and the keys held over a pause. The browser's key numbers stand for
// any back-end's (the desktop's are the same USB usages).

#include "platform/rules/frame_input.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/rules/game_actions.h"
#include "platform/rules/pad_rules.h"
#include "platform/web/keys.h"

namespace {

using platform::BindingEntry;
using platform::FrameInput;
using platform::HeldInput;
using platform::PadState;
using platform::web::keyForName;

// Builds an input on the browser's key names and defaults, with the given entries laid over them.
// Empty lists leave the defaults in force. What bind reports is dropped here, so a test about bad
// entries has to call bind itself.
FrameInput makeInput(const std::vector<BindingEntry>& keys = {},
                     const std::vector<BindingEntry>& pads = {}) {
    FrameInput input(
        {keyForName, platform::web::defaultKeyBindings(), platform::web::defaultPauseKeys()});
    input.bind(keys, pads);
    return input;
}

std::vector<int> keysNamed(std::initializer_list<const char*> names) {
    std::vector<int> keys;
    for (const char* name : names) keys.push_back(keyForName(name));
    return keys;
}

// Each name sets the bit at its padButtonIndex, so a name must have an index from 0 to 31 for the
// shift to be defined. The stick values go in as they are: a negative stickY is up.
PadState pad(std::initializer_list<const char*> buttons, int stickX = 0, int stickY = 0) {
    PadState state{.buttons = 0, .stickX = stickX, .stickY = stickY};
    for (const char* name : buttons) state.buttons |= 1u << platform::padButtonIndex(name);
    return state;
}

// The game keys down, by their key-script names in the actions' order; any other key
// set shows as its number.
std::string gameKeysOf(const std::array<std::uint8_t, 256>& keys) {
    // The order comes from gameActions(), not from the order of pressing: Z and Up held together
    // read "up z". The named table marks the scan code of each action whether it is down or not,
    // so that the second loop reports only keys that belong to no action.
    std::string down;
    std::array<bool, 256> named{};
    for (const platform::GameAction& action : platform::gameActions()) {
        named[action.scanCode] = true;
        if (keys[action.scanCode] != 0)
            down += std::string(down.empty() ? "" : " ") + action.scriptName;
    }
    for (int key = 0; key < 256; ++key) {
        if (keys[key] != 0 && !named[key]) down += " ?" + std::to_string(key);
    }
    return down;
}

// Runs one frame and returns what the game would see. As the array starts filled with ones, an
// empty result also proves that all 256 entries were cleared: one left unwritten would show up as
// an action's name or as "?" and its number.
std::string read(FrameInput& input, const HeldInput& held) {
    std::array<std::uint8_t, 256> keys;
    keys.fill(1);  // what the last frame left is no key of this one
    input.read(held, keys.data());
    return gameKeysOf(keys);
}

// Presses and held input are kept apart because they reach FrameInput by different ways: presses
// are handed in one at a time before the frame, while held is the state at the moment the frame is
// read.
struct FrameCase {
    const char* what;
    std::vector<BindingEntry> keyEntries, padEntries;
    std::vector<int> pressedKeys;        // since the last frame
    std::vector<int> pressedPadButtons;  // by index in padButtonNames()
    HeldInput held;
    const char* gameKeys;
    bool pause;
};

// The cases for a replaced binding come in pairs. With Up bound to W, holding W and Up gives "up",
// which alone would not show which key did it; the next case holds Up alone and gets nothing, so
// the default is really gone.
TEST(FrameInput, OneFrameThroughTheBindings) {
    const int guide = platform::padButtonIndex("guide");
    const int x = platform::padButtonIndex("x");
    const BindingEntry upOnW{platform::actionUp, "W", "keys_up"};
    const BindingEntry confirmOnX{platform::actionConfirm, "x", "pad_confirm"};
    const BindingEntry pauseOnQ{platform::pauseAction, "Q", "keys_pause"};
    const FrameCase cases[] = {
        {"nothing", {}, {}, {}, {}, {}, "", false},
        {"the default keys",
         {},
         {},
         {},
         {},
         {.keys = keysNamed({"Up", "Z", "Escape"})},
         "up z esc",
         false},
        {"a key no action has", {}, {}, {}, {}, {.keys = keysNamed({"W", "Q"})}, "", false},
        {"a key bound in place of the default",
         {upOnW},
         {},
         {},
         {},
         {.keys = keysNamed({"W", "Up"})},
         "up",
         false},
        {"the default given up", {upOnW}, {}, {}, {}, {.keys = keysNamed({"Up"})}, "", false},
        {"pressed and let go since the last frame",
         {},
         {},
         keysNamed({"Left"}),
         {},
         {},
         "left",
         false},
        {"a bound key pressed", {upOnW}, {}, keysNamed({"W"}), {}, {}, "up", false},
        {"held, but kept by the window",
         {},
         {},
         {},
         {},
         {.keys = keysNamed({"Up", "Return"}), .keptKeys = keysNamed({"Up"})},
         "",
         false},
        {"pressed, but kept by the window",
         {},
         {},
         keysNamed({"Down"}),
         {},
         {.keptKeys = keysNamed({"Down"})},
         "",
         false},
        {"a default pause key", {}, {}, keysNamed({"P"}), {}, {}, "", true},
        {"a pause key held is no request", {}, {}, {}, {}, {.keys = keysNamed({"P"})}, "", false},
        {"a bound pause key", {pauseOnQ}, {}, keysNamed({"Q"}), {}, {}, "", true},
        {"a default pause key given up", {pauseOnQ}, {}, keysNamed({"P"}), {}, {}, "", false},
        {"a touch held", {}, {}, {}, {}, {.touches = {platform::actionConfirm}}, "z", false},
        {"the default pad buttons",
         {},
         {},
         {},
         {},
         {.pads = {pad({"dpup", "a"}), pad({"back"})}},
         "up z esc",
         false},
        {"a pad button in place of the default",
         {},
         {confirmOnX},
         {},
         {},
         {.pads = {pad({"a", "x"})}},
         "z",
         false},
        {"a pad button pressed and let go", {}, {confirmOnX}, {}, {x}, {}, "z", false},
        {"a pad button no action has",
         {},
         {},
         {},
         {},
         {.pads = {pad({"y", "rightstick"})}},
         "",
         false},
        {"the left stick", {}, {}, {}, {}, {.pads = {pad({}, 0, -20000)}}, "up", false},
        {"the left stick inside its dead zone",
         {},
         {},
         {},
         {},
         {.pads = {pad({}, 8000, 0)}},
         "",
         false},
        {"two pads' sticks",
         {},
         {},
         {},
         {},
         {.pads = {pad({}, 20000, 0), pad({}, 0, 20000)}},
         "down right",
         false},
        {"Guide pressed", {}, {}, {}, {guide}, {}, "", true},
    };
    for (const FrameCase& c : cases) {
        // A new input for each case, so no press, binding or pause request carries over into the
        // next one.
        FrameInput input = makeInput(c.keyEntries, c.padEntries);
        for (int key : c.pressedKeys) input.pressKey(key);
        for (int button : c.pressedPadButtons) input.pressPadButton(button);
        // The frame is read before the pause request is taken, since a Guide press becomes a
        // request only through the read.
        EXPECT_EQ(read(input, c.held), c.gameKeys) << c.what;
        EXPECT_EQ(input.takePauseRequest(), c.pause) << c.what;
        EXPECT_FALSE(input.takePauseRequest()) << c.what << ": taken once";
    }
}

// One press from each source, key, pad and touch, with nothing held at either frame. The first
// read uses the presses up, so the second finds none.
TEST(FrameInput, APressCountsForOneFrameOnly) {
    FrameInput input = makeInput();
    input.pressKey(keyForName("Z"));
    input.pressPadButton(platform::padButtonIndex("dpdown"));
    input.pressTouch(platform::actionLeft);
    EXPECT_EQ(read(input, {}), "down left z");
    EXPECT_EQ(read(input, {}), "");
}

// The button is already up in the state given to the frame, so the z can come only from the
// earlier seePads call that saw it down. A quick tap between two frames would be lost without
// that.
TEST(FrameInput, APadButtonSeenHeldBetweenFramesCountsThoughLetGoAtTheFrame) {
    FrameInput input = makeInput();
    input.seePads({pad({"a"})});
    input.seePads({pad({})});
    EXPECT_EQ(read(input, {.pads = {pad({})}}), "z");
    EXPECT_EQ(read(input, {.pads = {pad({})}}), "");
}

// It is the change from up to down that asks, not the button being down. The reads' key strings do
// not matter in the later steps; they are called because the request appears only once a frame is
// read.
TEST(FrameInput, GuideSeenBetweenFramesAsksForThePauseAtTheFrameOnceAPress) {
    FrameInput input = makeInput();
    input.seePads({pad({"guide"})});
    EXPECT_FALSE(input.takePauseRequest()) << "not before the frame reads it";
    EXPECT_EQ(read(input, {.pads = {pad({"guide"})}}), "");
    EXPECT_TRUE(input.takePauseRequest());
    // Held on, it asks no more; let go and pressed again, it does.
    input.seePads({pad({"guide"})});
    read(input, {});
    EXPECT_FALSE(input.takePauseRequest());
    // This sight without Guide is what makes the next one a new press; without it the button would
    // count as held on.
    input.seePads({pad({})});
    input.seePads({pad({"guide"})});
    read(input, {});
    EXPECT_TRUE(input.takePauseRequest());
}

// holdOverPause has to note that Guide is down. Otherwise the first seePads after resuming would
// take the same hold for a new press, and the game would pause again at once.
TEST(FrameInput, GuideStillHeldFromThePauseScreenDoesNotPauseAgain) {
    FrameInput input = makeInput();
    const HeldInput guideHeld{.pads = {pad({"guide"})}};
    input.holdOverPause(guideHeld);  // Guide on the pause's screen resumed the game
    EXPECT_FALSE(input.takePauseRequest());
    input.seePads(guideHeld.pads);
    read(input, guideHeld);
    EXPECT_FALSE(input.takePauseRequest());
}

// Waiting goes by game key. Right and A are both down when the pause ends, so right and z wait; Z
// held beside A adds nothing, because both stand for z and A has not been let go. A frame with
// neither frees z, and a frame without Right frees right, after which the same input counts again.
TEST(FrameInput, KeysHeldOverAPauseWaitTillTheyAreLetGo) {
    FrameInput input = makeInput();
    const HeldInput rightAndA{.keys = keysNamed({"Right"}), .pads = {pad({"a"})}};
    EXPECT_EQ(read(input, rightAndA), "right z");
    input.holdOverPause(rightAndA);
    EXPECT_EQ(read(input, rightAndA), "");
    // Z pressed now is new: only what was held when the pause ended waits.
    EXPECT_EQ(read(input, {.keys = keysNamed({"Right", "Z"}), .pads = {pad({"a"})}}), "");
    EXPECT_EQ(read(input, {.keys = keysNamed({"Right", "Up"})}), "up") << "A let go, still held";
    EXPECT_EQ(read(input, {}), "") << "all let go";
    EXPECT_EQ(read(input, rightAndA), "right z");
}

TEST(FrameInput, AKeyStillWaitingWhenAnotherPauseEndsWaitsOn) {
    FrameInput input = makeInput();
    const HeldInput right{.keys = keysNamed({"Right"})};
    input.holdOverPause(right);
    EXPECT_EQ(read(input, right), "");
    // Right already reads as up to the game here, yet it is still physically down. The second
    // pause has to go by the held input, or Right would come through in the next frame.
    input.holdOverPause(right);
    EXPECT_EQ(read(input, right), "");
    EXPECT_EQ(read(input, {}), "");
    EXPECT_EQ(read(input, right), "right");
}

// Z, P and the pad's b are all pressed before holdOverPause, which drops them together. P is a
// default pause key, so a request left over from it would pause the game just as it resumes.
TEST(FrameInput, PressesOnThePauseScreenAreNotTheGames) {
    FrameInput input = makeInput();
    input.pressKey(keyForName("Z"));
    input.pressKey(keyForName("P"));
    input.pressPadButton(platform::padButtonIndex("b"));
    input.holdOverPause({});
    EXPECT_FALSE(input.takePauseRequest());
    EXPECT_EQ(read(input, {}), "");
}

// Only the presses meant as game keys are forgotten: Z is gone, but the pause P asked for stays,
// though it came from the keyboard too, and so does the pad's dpleft.
TEST(FrameInput, ForgottenKeyPressesLeaveThePadsAndThePause) {
    FrameInput input = makeInput();
    input.pressKey(keyForName("Z"));
    input.pressKey(keyForName("P"));
    input.pressPadButton(platform::padButtonIndex("dpleft"));
    input.forgetKeyPresses();
    EXPECT_EQ(read(input, {}), "left");
    EXPECT_TRUE(input.takePauseRequest());
}

// One problem is reported for each bad entry, one from the keys and one from the pads. "Nonsense"
// names no key, and "guide" is a real button but cannot be bound to an action, as it asks for the
// pause. Up and A still work afterwards, so a refused entry does not take its action's default
// away.
TEST(FrameInput, BadBindingsAreReportedAndKeepTheDefaults) {
    FrameInput input = makeInput();
    const std::vector<std::string> problems =
        input.bind({{platform::actionUp, "Nonsense", "keys_up"}},
                   {{platform::actionConfirm, "guide", "pad_confirm"}});
    EXPECT_EQ(problems.size(), 2u);
    EXPECT_EQ(read(input, {.keys = keysNamed({"Up"}), .pads = {pad({"a", "guide"})}}), "up z");
}

// Bit n of standard is button n of the browser's standard gamepad layout; buttons holds the names
// expected for it, empty where the button has none.
struct StandardCase {
    std::uint32_t standard;
    std::vector<const char*> buttons;
};

TEST(PadButtons, TheBrowsersStandardMappingByName) {
    const StandardCase cases[] = {
        {0, {}},
        {1u << 0, {"a"}},
        {1u << 3, {"y"}},
        {1u << 4 | 1u << 5, {"leftshoulder", "rightshoulder"}},
        {1u << 6 | 1u << 7, {}},  // the triggers
        {1u << 8, {"back"}},
        {1u << 9, {"start"}},
        {1u << 10 | 1u << 11, {"leftstick", "rightstick"}},
        {1u << 12 | 1u << 15, {"dpup", "dpright"}},
        {1u << 13 | 1u << 14, {"dpdown", "dpleft"}},
        {1u << 16, {"guide"}},
        {1u << 17 | 1u << 30, {}},  // beyond the mapping
    };
    for (const StandardCase& c : cases) {
        // The expected mask is built from names through padButtonIndex, so the table does not
        // depend on the order of the indices. Bits 12 and 15, for example, must come back as the
        // bits of dpup and dpright; a failure prints that input in decimal, as 36864.
        std::uint32_t expected = 0;
        for (const char* name : c.buttons) expected |= 1u << platform::padButtonIndex(name);
        EXPECT_EQ(platform::padButtonsOfStandardMapping(c.standard), expected) << c.standard;
    }
}

}  // namespace
