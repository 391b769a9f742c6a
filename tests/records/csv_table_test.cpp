// The level-table reader: lines cut into cells, cells read as integers by position.

#include "records/csv_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/param_names.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

struct TableCase {
    const char* name;
    std::string bytes;
    Rows rows;
    friend void PrintTo(const TableCase& c, std::ostream* out) { *out << c.name; }
};

class CsvLoad : public ::testing::TestWithParam<TableCase> {};

TEST_P(CsvLoad, CutsLinesIntoCells) {
    ContentFixture content;
    content.write("マップ/t.csv", GetParam().bytes);
    // load gets a path relative to the current directory, so the test has to move there first.
    // That path is spelled in other bytes than the name the file was written under, and with a
    // backslash, yet has to reach the same file.
    std::filesystem::current_path(content.folder());
    CsvTable table;
    table.load("\x83\x7D\x83\x62\x83\x76\\t.csv", ",");
    EXPECT_EQ(table.rows, GetParam().rows);
}

// A line with any bytes gives a row, even if no cell is left in it, so a line of commas takes up a
// row number while a blank line does not. Only CR LF ends a line, and one longer than 999 bytes
// goes on in the next row: 1200 bytes give 999 + 201.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvLoad,
    ::testing::Values(
        TableCase{"EmptyCellsAreDropped", "3,,4\r\n", {{"3", "4"}}},
        TableCase{"LeadingAndTrailingCommas", ",5,6,\r\n", {{"5", "6"}}},
        TableCase{"OnlyCommasGiveARowWithoutCells", "1\r\n,,,\r\n2\r\n", {{"1"}, {}, {"2"}}},
        TableCase{"EmptyLinesGiveNoRow", "1\r\n\r\n\r\n2,3\r\n", {{"1"}, {"2", "3"}}},
        TableCase{"BlanksStayInTheCells", " 7, 8 \r\n", {{" 7", " 8 "}}},
        TableCase{"LastLineWithoutCrLf", "1,2\r\n3,4", {{"1", "2"}, {"3", "4"}}},
        TableCase{"BareLfIsPartOfTheLine", "1\n2,3\r\n", {{"1\n2", "3"}}},
        TableCase{"ALineOf1200BytesIsTwoRows",
                  std::string(1200, '9'),
                  {{std::string(999, '9')}, {std::string(201, '9')}}},
        TableCase{"EmptyFile", "", {}}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return info.param.name; });

struct CellCase {
    const char* text;
    std::int32_t value;
};

class CsvCellAsInt : public ::testing::TestWithParam<CellCase> {};

TEST_P(CsvCellAsInt, ConvertsAsAtoiWithSaturation) {
    CsvTable table;
    table.rows = {{"0", GetParam().text}};
    EXPECT_EQ(table.cellAsInt(0, 1), GetParam().value) << '"' << GetParam().text << '"';
}

// Values stop at the ends of the 32-bit range: 2147483648, one over INT_MAX, gives INT_MAX, where
// the standard atoi leaves the result undefined. A sign must touch its digits, so "- 5" gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvCellAsInt,
    ::testing::Values(CellCase{" 7", 7}, CellCase{"\t 12", 12}, CellCase{"8x", 8}, CellCase{"x", 0},
                      CellCase{"x8", 0}, CellCase{"-2", -2}, CellCase{"+5", 5}, CellCase{"- 5", 0},
                      CellCase{"007", 7}, CellCase{"2147483647", INT_MAX},
                      CellCase{"2147483648", INT_MAX}, CellCase{"99999999999999999999", INT_MAX},
                      CellCase{"-2147483648", INT_MIN}, CellCase{"-2147483649", INT_MIN},
                      CellCase{"-99999999999999999999", INT_MIN}),
    [](const ::testing::TestParamInfo<CellCase>& info) { return readableName(info.param.text); });

// Row 1 exists but has no cells, and row 2 does not exist. Both answer 0, as negative positions
// do, so a caller cannot tell an absent cell from a written 0.
TEST(CsvTable, CellsThatAreNotThereAnswerZero) {
    CsvTable table;
    table.rows = {{"4", "5"}, {}};
    EXPECT_EQ(table.cellAsInt(0, 1), 5);
    EXPECT_EQ(table.cellAsInt(0, 2), 0);
    EXPECT_EQ(table.cellAsInt(1, 0), 0);
    EXPECT_EQ(table.cellAsInt(2, 0), 0);
    EXPECT_EQ(table.cellAsInt(-1, 0), 0);
    EXPECT_EQ(table.cellAsInt(0, -1), 0);
    EXPECT_EQ(table.cellAsInt(1000000, 1000000), 0);
}

TEST(CsvTable, SplitKeepsOnlyNonEmptyPieces) {
    EXPECT_EQ(CsvTable::split("a,,b,", ","), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(CsvTable::split(",", ","), std::vector<std::string>{});
    EXPECT_EQ(CsvTable::split("", ","), std::vector<std::string>{});
    // The byte 5C is also the code of a backslash; here it has to stay in its piece unchanged.
    EXPECT_EQ(CsvTable::split("\x83\x5C,1", ","), (std::vector<std::string>{"\x83\x5C", "1"}));
}

std::string numberedLines(int count, int first) {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::to_string(first + i) + ",x\r\n";
    return text;
}

// A second file loaded into the same table writes rows 0 onward and appends one empty
// row per line: what the new game's link-then-event loading relies on.
TEST(CsvTable, LoadingIntoAFilledTableOverwritesFromRowZeroAndAppendsEmptyRows) {
    ContentFixture content;
    content.write("a.csv", numberedLines(18, 100));
    content.write("b.csv", numberedLines(20, 200));
    std::filesystem::current_path(content.folder());

    CsvTable table;
    table.load("a.csv", ",");
    ASSERT_EQ(table.rows.size(), 18u);
    table.load("b.csv", ",");
    ASSERT_EQ(table.rows.size(), 38u);
    // The second load adds 20 rows to the 18 already there but writes its cells into rows 0 to 19,
    // so nothing of the first file is left and rows 20 to 37 are empty.
    for (int r = 0; r < 20; ++r) EXPECT_EQ(table.cellAsInt(r, 0), 200 + r) << "row " << r;
    for (int r = 20; r < 38; ++r) EXPECT_TRUE(table.rows[r].empty()) << "row " << r;

    // In the other order 20 and 18 rows make 38 again, but only rows 0 to 17 are replaced, so rows
    // 18 and 19 still answer 218 and 219.
    CsvTable shorterSecond;
    shorterSecond.load("b.csv", ",");
    shorterSecond.load("a.csv", ",");
    ASSERT_EQ(shorterSecond.rows.size(), 38u);
    for (int r = 0; r < 18; ++r) EXPECT_EQ(shorterSecond.cellAsInt(r, 0), 100 + r);
    // Rows beyond the second file keep the first file's cells.
    EXPECT_EQ(shorterSecond.cellAsInt(18, 0), 218);
    EXPECT_EQ(shorterSecond.cellAsInt(19, 0), 219);
    for (int r = 20; r < 38; ++r) EXPECT_TRUE(shorterSecond.rows[r].empty()) << "row " << r;
}

// Tried on an empty table and on a filled one: a load that finds no file neither clears rows nor
// adds any.
TEST(CsvTable, AMissingFileLeavesTheTableAsItWas) {
    ContentFixture content;
    content.write("a.csv", "1,2\r\n");
    std::filesystem::current_path(content.folder());
    CsvTable table;
    table.load("missing.csv", ",");
    EXPECT_TRUE(table.rows.empty());
    EXPECT_EQ(table.cellAsInt(0, 0), 0);
    table.load("a.csv", ",");
    table.load("missing.csv", ",");
    EXPECT_EQ(table.rows, (Rows{{"1", "2"}}));
}

}  // namespace
