// The window's arithmetic: the first window for a desktop's usable area, where the
// picture goes in a window of each shape in both scale modes, and the keys that switch
// fullscreen kept from the game.

#include "platform/rules/display.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using platform::Rect;
using platform::ScaleMode;
using platform::Size;

struct FirstWindow {
    Size usable;
    Size want;
};

class FirstWindowSize : public testing::TestWithParam<FirstWindow> {};

TEST_P(FirstWindowSize, LargestWholeMultipleThatFitsWithItsFrame) {
    EXPECT_EQ(platform::firstWindowSize(GetParam().usable), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FirstWindowSize,
    testing::Values(FirstWindow{{1366, 768 - 30}, {640, 480}},     // a laptop with a panel
                    FirstWindow{{1920, 1080 - 40}, {1280, 960}},   // full HD
                    FirstWindow{{1920, 1080}, {1280, 960}},        //
                    FirstWindow{{2560, 1440 - 32}, {1280, 960}},   // 3x would be 1440 high
                    FirstWindow{{3840, 2160 - 48}, {2560, 1920}},  // 4K: 4x
                    FirstWindow{{1280, 1024 - 28}, {640, 480}},    // 5:4, 2x just too high
                    FirstWindow{{1920, 1024}, {1280, 960}},        // 960 + frame fits exactly
                    FirstWindow{{1920, 1023}, {640, 480}},         // ... one short
                    FirstWindow{{800, 600}, {640, 480}},           //
                    FirstWindow{{320, 240}, {640, 480}},           // never below 1x
                    FirstWindow{{0, 0}, {640, 480}}));

struct Picture {
    Size output;
    ScaleMode mode;
    Rect want;
};

class PictureRect : public testing::TestWithParam<Picture> {};

TEST_P(PictureRect, CentredWithItsShapeKept) {
    const Picture& p = GetParam();
    EXPECT_EQ(platform::pictureRect(p.output, p.mode), p.want);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PictureRect,
    testing::Values(
        Picture{{640, 480}, ScaleMode::integer, {0, 0, 640, 480}},
        Picture{{1280, 960}, ScaleMode::integer, {0, 0, 1280, 960}},
        Picture{{1920, 1080}, ScaleMode::integer, {320, 60, 1280, 960}},
        Picture{{3840, 2160}, ScaleMode::integer, {640, 120, 2560, 1920}},
        Picture{{1279, 959}, ScaleMode::integer, {319, 239, 640, 480}},  // just under 2x
        Picture{{2000, 500}, ScaleMode::integer, {680, 10, 640, 480}},   // wide and low
        // Smaller than 1x: shrunk to fit, as smooth does.
        Picture{{320, 240}, ScaleMode::integer, {0, 0, 320, 240}},
        Picture{{500, 300}, ScaleMode::integer, {50, 0, 400, 300}},
        Picture{{640, 480}, ScaleMode::smooth, {0, 0, 640, 480}},
        Picture{{1920, 1080}, ScaleMode::smooth, {240, 0, 1440, 1080}},
        Picture{{1366, 768}, ScaleMode::smooth, {171, 0, 1024, 768}},
        Picture{{1000, 1000}, ScaleMode::smooth, {0, 125, 1000, 750}},  // taller than 4:3
        Picture{{321, 240}, ScaleMode::smooth, {0, 0, 320, 240}},       // odd spare pixel
        Picture{{1, 1}, ScaleMode::smooth, {0, 0, 1, 1}}));

TEST(SmoothPrescale, TheWholeMultipleAtOrAboveThePicture) {
    const std::array<std::pair<Size, int>, 6> cases{{
        {{320, 240}, 1},
        {{640, 480}, 1},
        {{641, 481}, 2},
        {{1024, 768}, 2},
        {{1440, 1080}, 3},
        {{2880, 2160}, 5},
    }};
    for (const auto& [picture, scale] : cases) {
        EXPECT_EQ(platform::smoothPrescale(picture), scale)
            << picture.width << "x" << picture.height;
    }
}

// What the game's key array shows after a series of key events.
struct KeyStep {
    bool pressed;
    int scanCode;
    bool alt;
    bool repeat;
    bool switches;
};
constexpr int f11 = 0x57, enter = 0x1C, keypadEnter = 0x9C, z = 0x2C;

TEST(WindowKeys, F11AndAltEnterSwitchAndNeverReachTheGame) {
    platform::WindowKeys keys;
    const KeyStep steps[] = {
        {true, f11, false, false, true},     // F11 switches
        {true, f11, false, true, false},     // its repeats do not
        {true, enter, false, false, false},  // Enter alone is the game's
        {false, enter, false, false, false},
        {true, enter, true, false, true},  // Alt+Enter switches
        {true, enter, true, true, false},
        {true, keypadEnter, true, false, true},
        {true, z, true, false, false},  // Alt+Z is the game's
    };
    for (const KeyStep& step : steps)
        EXPECT_EQ(keys.take(step.pressed, step.scanCode, step.alt, step.repeat), step.switches);

    std::uint8_t down[256] = {};
    down[f11] = down[enter] = down[keypadEnter] = down[z] = 1;
    keys.hide(down);
    EXPECT_EQ(down[f11], 0);
    EXPECT_EQ(down[enter], 0) << "held since Alt+Enter, even once Alt is let go";
    EXPECT_EQ(down[keypadEnter], 0);
    EXPECT_EQ(down[z], 1);

    keys.take(false, enter, false, false);
    down[enter] = 1;
    keys.hide(down);
    EXPECT_EQ(down[enter], 1) << "a new Enter without Alt reaches the game";
}

}  // namespace
