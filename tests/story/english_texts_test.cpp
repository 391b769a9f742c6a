// The English table: a line wherever the Japanese table has one, plain ASCII, and every
// line fits the message window when drawn with the real message font, every letter of
// which can be read.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/sdl/backend.h"
#include "platform/text.h"
#include "story/message_window.h"
#include "story/story_script.h"
#include "story/story_texts.h"

namespace {

// A shown window is 600 pixels wide: a 1-pixel frame and a 5-pixel band on each side
// leave the inside from x 26 to 613. Lines start at x 30, 4 pixels into it; a line fits
// when it keeps the same 4 pixels clear on the right.
constexpr int lineLeft = 30;
constexpr int insideRight = 613;
constexpr int widestFit = insideRight - 4 - lineLeft + 1;  // 580

constexpr std::uint32_t insideColour = 0x010101;

// The screen with one line drawn as the message window draws its first line, in the
// window's colours; empty when there is no renderer.
std::vector<std::uint32_t> drawMessageLine(const std::string& utf8) {
    platform::DrawOp inside;
    inside.kind = platform::DrawOp::Kind::fill;
    inside.x2 = 640;
    inside.y2 = 480;
    inside.rgb = {1, 1, 1};
    platform::DrawOp line;
    line.kind = platform::DrawOp::Kind::text;
    line.x = lineLeft;
    line.y = 200;
    line.rgb = {250, 250, 250};
    line.createdFont = true;
    line.fontFace = platform::shiftJisToUtf8(messageFontFace);
    line.fontSize = messageFontSize;
    line.fontThickness = messageFontThickness;
    line.fontType = messageFontType;
    line.text = utf8;
    return platform::renderDrawsToPixels({inside, line});
}

// The width a line takes on screen, from x 30 to its rightmost inked column (the black
// outline included).
int drawnWidth(const std::string& utf8) {
    const std::vector<std::uint32_t> pixels = drawMessageLine(utf8);
    if (pixels.size() != 640u * 480u) return -1;
    int rightmost = lineLeft - 1;
    for (int y = 0; y < 480; ++y) {
        for (int x = 639; x > rightmost; --x) {
            if ((pixels[static_cast<size_t>(y) * 640 + x] & 0xFFFFFF) != insideColour) {
                rightmost = x;
                break;
            }
        }
    }
    return rightmost - lineLeft + 1;
}

// One letter's light ink (the fill, not its black outline) as rows of '#' and '.' over
// the square it covers, placed by that square's corner relative to the pen.
struct Glyph {
    std::string picture;
    int inked = 0, width = 0, height = 0;
};

Glyph drawGlyph(char letter) {
    const std::vector<std::uint32_t> pixels = drawMessageLine(std::string(1, letter));
    Glyph glyph;
    if (pixels.size() != 640u * 480u) return glyph;
    const auto light = [&](int x, int y) {
        return ((pixels[static_cast<size_t>(y) * 640 + x] >> 8) & 0xFF) >= 128;
    };
    int left = 640, right = -1, top = 480, bottom = -1;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (!light(x, y)) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return glyph;
    glyph.width = right - left + 1;
    glyph.height = bottom - top + 1;
    glyph.picture = std::to_string(left - lineLeft) + "," + std::to_string(top) + "\n";
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            glyph.picture += light(x, y) ? '#' : '.';
            glyph.inked += light(x, y) ? 1 : 0;
        }
        glyph.picture += '\n';
    }
    return glyph;
}

}  // namespace

// Each printable letter in the message font, at the game's size and thickness, is a
// letter: its ink leaves gaps in the square it covers (bars and dots too small to have any
// aside), and no two letters come out the same.
TEST(EnglishTexts, EveryPrintableLetterIsLegibleAndTellsItselfApart) {
    if (!platform::japaneseFontInstalled()) GTEST_SKIP() << "no Japanese font installed";
    constexpr double mostInk = 0.8;
    std::map<std::string, char> seen;
    double fullest = 0;
    char fullestLetter = ' ';
    for (char letter = '!'; letter <= '~'; ++letter) {
        const Glyph glyph = drawGlyph(letter);
        ASSERT_GT(glyph.inked, 0) << "nothing drawn for '" << letter << "'";
        const double ink = static_cast<double>(glyph.inked) / (glyph.width * glyph.height);
        if (glyph.width >= 5 && glyph.height >= 5) {
            EXPECT_LE(ink, mostInk) << "'" << letter << "' is a block of ink:\n" << glyph.picture;
            if (ink > fullest) fullest = ink, fullestLetter = letter;
        }
        const auto [same, fresh] = seen.emplace(glyph.picture, letter);
        EXPECT_TRUE(fresh) << "'" << letter << "' looks as '" << same->second << "' does:\n"
                           << glyph.picture;
    }
    std::printf("the fullest letter: '%c', %.0f%% ink\n", fullestLetter, fullest * 100);
}

TEST(EnglishTexts, EveryJapaneseLineHasAnEnglishOneAndBlanksStayBlank) {
    for (int step = 0; step < storyStepCount; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const StoryEntry& entry = storyScript[step];
        for (int i = 0; i < 3; ++i) {
            const std::string japanese = entry.linesIn(Language::japanese)[i];
            const std::string english = entry.linesIn(Language::english)[i];
            EXPECT_EQ(japanese.empty(), english.empty()) << "line " << i + 1;
            for (unsigned char c : english) EXPECT_LT(c, 0x80) << "line " << i + 1;
            // Steps that are no text or close the window have no lines in either table.
            if (entry.kind != StoryEntryKind::text) {
                EXPECT_TRUE(english.empty());
            }
        }
    }
}

TEST(EnglishTexts, EveryLineFitsTheMessageWindowWithTheRealFont) {
    if (!platform::japaneseFontInstalled()) GTEST_SKIP() << "no Japanese font installed";
    int widest = 0;
    std::string widestLine;
    for (int step = 0; step < storyStepCount; ++step) {
        for (int i = 0; i < 3; ++i) {
            const std::string line =
                platform::shiftJisToUtf8(storyScript[step].linesIn(Language::english)[i]);
            if (line.empty()) continue;
            const int width = drawnWidth(line);
            ASSERT_GT(width, 0) << "nothing drawn for \"" << line << "\"";
            EXPECT_LE(width, widestFit) << "step " << step << " line " << i + 1 << " is " << width
                                        << " pixels: \"" << line << "\"";
            if (width > widest) {
                widest = width;
                widestLine = line;
            }
        }
    }
    std::printf("widest English line: %d of %d pixels: \"%s\"\n", widest, widestFit,
                widestLine.c_str());
}
