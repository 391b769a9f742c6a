// The line reader under the level tables, and the Shift-JIS names of content files.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/text.h"
#include "support/fixture.h"

namespace {

// "ソ" in Shift-JIS: its second byte is the backslash's.
const std::string so = "\x83\x5C";

std::vector<std::string> readLines(const char* shiftJisName) {
    std::vector<std::string> lines;
    const int file = platform::openFile(shiftJisName);
    char buffer[1000];
    while (platform::fileAtEnd(file) == 0) {
        platform::readLine(buffer, sizeof buffer, file);
        lines.emplace_back(buffer);
    }
    platform::closeFile(file);
    return lines;
}

struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
    friend void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }
};

class FileLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(FileLines, ReadsLinesAsTheLevelTablesNeedThem) {
    ContentFixture content;
    content.write("lines.csv", GetParam().bytes);
    std::filesystem::current_path(content.folder());
    EXPECT_EQ(readLines("lines.csv"), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileLines,
    ::testing::Values(
        LineCase{"CrLfEndsALine", "1,2\r\n3,4\r\n", {"1,2", "3,4"}},
        LineCase{"LastLineWithoutCrLf", "1,2\r\n3,4", {"1,2", "3,4"}},
        LineCase{"EmptyLinesAreReadAsEmpty", "\r\n\r\n5", {"", "", "5"}},
        LineCase{"BareCrAndLfAreOrdinaryBytes", "a\rb\nc\r\nd\r", {"a\rb\nc", "d\r"}},
        LineCase{"LongLineInPiecesOf999Bytes",
                 std::string(1200, 'a'),
                 {std::string(999, 'a'), std::string(201, 'a')}},
        // A line of exactly 999 bytes fills the buffer; its CR LF is still consumed.
        LineCase{"LineOfExactly999BytesThenCrLf",
                 std::string(999, 'a') + "\r\nx",
                 {std::string(999, 'a'), "x"}},
        LineCase{"TwoPiecesThenTheRestOfTheLine",
                 std::string(2000, 'b') + "\r\nc",
                 {std::string(999, 'b'), std::string(999, 'b'), std::string(2, 'b'), "c"}},
        // The character's first byte would be the 999th: the piece ends before it.
        LineCase{"DoubleByteCharacterNeverCut",
                 std::string(998, 'a') + so + "b",
                 {std::string(998, 'a'), so + "b"}},
        // Ending exactly at byte 999, it fits.
        LineCase{"DoubleByteCharacterEndingAtByte999",
                 std::string(997, 'a') + so + "\r\nb",
                 {std::string(997, 'a') + so, "b"}},
        // A character whose second byte is 0x5C is read whole, beside a real backslash.
        LineCase{
            "SecondByteLikeABackslashStaysInTheLine", so + "\\," + so + "\r\n", {so + "\\," + so}},
        LineCase{"EmptyFile", "", {}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST(FileLinesMissing, AMissingFileOpensAsZeroAndIsAtItsEnd) {
    ContentFixture content;
    std::filesystem::current_path(content.folder());
    const int file = platform::openFile("no such file.csv");
    EXPECT_EQ(file, 0);
    EXPECT_NE(platform::fileAtEnd(file), 0);
    char buffer[1000] = "untouched";
    platform::readLine(buffer, sizeof buffer, file);
    EXPECT_STREQ(buffer, "");
    platform::closeFile(file);  // does nothing, and does not fail
    EXPECT_TRUE(readLines("no such file.csv").empty());
}

TEST(ShiftJisNames, ABackslashAsASecondByteIsPartOfTheCharacter) {
    // "マップ\ソ.csv": decoded first, so only the real backslash becomes a slash.
    const std::string name = "\x83\x7D\x83\x62\x83\x76\\" + so + ".csv";
    EXPECT_EQ(platform::contentFilePath(name), "マップ/ソ.csv");

    ContentFixture content;
    content.write("マップ/ソ.csv", "7,8\r\n");
    std::filesystem::current_path(content.folder());
    EXPECT_EQ(readLines(name.c_str()), (std::vector<std::string>{"7,8"}));
}

TEST(ShiftJisNames, TrailingBlanksAreDroppedAsWindowsDoes) {
    EXPECT_EQ(platform::contentFilePath("Image/kobb1.mpg "), "Image/kobb1.mpg");
    EXPECT_EQ(platform::contentFilePath("Music\\area1.ogg"), "Music/area1.ogg");
}

TEST(ShiftJisTexts, FollowTheWindowsCodePage) {
    EXPECT_EQ(platform::shiftJisToUtf8("\x81\x60"), "\xEF\xBD\x9E");  // U+FF5E
    EXPECT_EQ(platform::shiftJisToUtf8(so), "ソ");
    EXPECT_EQ(platform::shiftJisToUtf8("PUSH_Z"), "PUSH_Z");
}

}  // namespace
