// The input rules both shipped back-ends share: the frame clock, taps between frames,
// bound keys and pad buttons to game actions.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>

#include "platform/platform.h"
#include "platform/rules/frame_clock.h"
#include "platform/rules/game_actions.h"
#include "platform/rules/key_bindings.h"

namespace {

TEST(FrameClock, TicksFromAFixedStartSoLatenessDoesNotAddUp) {
    platform::FrameClock clock(600);        // ten counts a tick
    EXPECT_EQ(clock.nextTick(1000), 1000);  // the first tick starts the count
    EXPECT_EQ(clock.nextTick(1001), 1010);
    EXPECT_EQ(clock.nextTick(1019), 1020);  // late by 9: the next is still on the grid
    EXPECT_EQ(clock.nextTick(1020), 1030);
    // More than a tick behind the one due (a stall, a hidden page): afresh from now.
    EXPECT_EQ(clock.nextTick(1051), 1051);
    EXPECT_EQ(clock.nextTick(1052), 1061);
    clock.restart();
    EXPECT_EQ(clock.nextTick(1055), 1055);
}

TEST(FrameClock, SixtyTicksASecondOnAPerformanceCounter) {
    constexpr std::int64_t frequency = 1000000000;  // nanoseconds
    platform::FrameClock clock(frequency);
    std::int64_t due = 0;
    for (int tick = 0; tick <= platform::presentsPerSecond; ++tick) due = clock.nextTick(due);
    EXPECT_EQ(due, frequency);
}

TEST(Taps, APressCountsUntilCleared) {
    platform::Taps taps;
    EXPECT_FALSE(taps.has(5));
    taps.press(5);
    taps.press(-1);   // out of range: ignored
    taps.press(600);  //
    EXPECT_TRUE(taps.has(5));
    EXPECT_FALSE(taps.has(600));
    taps.clear();
    EXPECT_FALSE(taps.has(5));
}

TEST(ActionKeys, EachBoundKeyThatIsPressedHoldsItsActionsGameKey) {
    platform::KeyBindings bindings{};
    bindings[platform::actionUp] = {10, 11};
    bindings[platform::actionConfirm] = {20};
    bindings[platform::actionNewGame] = {0, -1};  // not keys: never asked
    const std::set<int> pressed = {11, 20};
    std::set<int> asked;
    std::array<std::uint8_t, 256> keys{};
    platform::setActionKeys(
        bindings,
        [&](int key) {
            asked.insert(key);
            return pressed.count(key) > 0;
        },
        keys.data());
    EXPECT_EQ(keys[platform::keyUp], 1);
    EXPECT_EQ(keys[platform::keyZ], 1);
    EXPECT_EQ(keys[platform::keyEscape], 0);
    EXPECT_EQ(keys[platform::keyDown], 0);
    EXPECT_EQ(asked, (std::set<int>{10, 11, 20}));
}

TEST(PadButtons, NamedAsSdlNumbersThemAndTheDefaultsFromTheActionsList) {
    EXPECT_EQ(platform::padButtonNamed("a"), 1);
    EXPECT_EQ(platform::padButtonNamed("DPUP"), 12);  // any case
    EXPECT_EQ(platform::padButtonNamed("touchpad"), 21);
    EXPECT_EQ(platform::padButtonNamed("guide"), -1);  // pauses
    EXPECT_EQ(platform::padButtonNamed("z"), 0);
    EXPECT_EQ(platform::padButtonNamed(""), 0);
    const auto defaults = platform::defaultPadBindings();
    EXPECT_EQ(defaults[platform::actionUp], (std::vector<int>{12}));
    EXPECT_EQ(defaults[platform::actionConfirm], (std::vector<int>{1, 7}));  // A and Start
    EXPECT_EQ(defaults[platform::actionNewGame], (std::vector<int>{5}));     // Back
}

}  // namespace
