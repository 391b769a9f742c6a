// The English table: a line wherever the Japanese table has one, plain ASCII, and every
// line fits the message window when drawn with the real message font.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/recording/recording.h"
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

// The width a line takes on screen, from x 30 to its rightmost inked column (the black
// outline included), drawn as the message window draws its first line.
int drawnWidth(const std::string& utf8) {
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
    line.messageFont = true;
    line.fontFace = platform::shiftJisToUtf8(messageFontFace);
    line.fontSize = messageFontSize;
    line.fontThickness = messageFontThickness;
    line.fontType = messageFontType;
    line.text = utf8;
    const std::vector<std::uint32_t> pixels = platform::renderDrawsToPixels({inside, line});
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

}  // namespace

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
