/*
 * Reads level files into rows of text cells and hands single cells out as integers. load passes
 * each line through split, and cellAsInt passes the chosen cell through parseCellInt. The names of
 * missing files are shared by all tables, so each is reported once until the reset.
 */
#include "records/csv_table.h"

#include <cstdio>
#include <set>

#include "platform/platform.h"
#include "platform/text.h"

namespace {

// A missing level file is worth one line on standard error in a run, but not one per
// frame while Esc is held.
std::set<std::string> reportedMissingFiles;

// insert() tells whether the name is new; only then is the line printed.
void reportMissingFile(const char* path) {
    const std::string name = platform::contentFilePath(path);
    if (reportedMissingFiles.insert(name).second)
        std::fprintf(stderr, "kobbel: cannot open level file %s\n", name.c_str());
}

}  // namespace

void resetCsvTableGlobals() {
    reportedMissingFiles.clear();
}

// Expects an empty table, since rows are filled from index 0.
void CsvTable::load(const char* path, const char* delimiter) {
    const int file = platform::openFile(path);
    if (file == 0) reportMissingFile(path);
    size_t lineCounter = 0;
    char buffer[1000];
    while (platform::fileAtEnd(file) == 0) {
        platform::readLine(buffer, sizeof buffer, file);
        std::string line(buffer);
        // Empty lines make no row, so row numbers count only the others.
        if (line.empty()) continue;
        rows.emplace_back();
        rows[lineCounter] = split(std::move(line), delimiter);
        ++lineCounter;
    }
    platform::closeFile(file);
}

// Empty pieces are dropped, which moves later cells left: "1,,3" gives "1" and "3".
std::vector<std::string> CsvTable::split(std::string text, const char* delimiter) {
    std::vector<std::string> pieces;
    const std::string separator(delimiter);
    // An empty separator is found even in empty text, so the loop below would never end.
    if (separator.empty()) {
        if (!text.empty()) pieces.push_back(std::move(text));
        return pieces;
    }
    size_t position;
    while ((position = text.find(separator)) != std::string::npos) {
        if (position > 0) pieces.push_back(text.substr(0, position));
        text.erase(0, position + 1);
    }
    if (!text.empty()) pieces.push_back(std::move(text));
    return pieces;
}

// Reads leading digits and ignores the rest: " -12x" gives -12, "x" gives 0.
std::int32_t parseCellInt(const std::string& cell) {
    size_t at = 0;
    while (at < cell.size() && (cell[at] == ' ' || (cell[at] >= '\t' && cell[at] <= '\r'))) ++at;
    bool negative = false;
    if (at < cell.size() && (cell[at] == '+' || cell[at] == '-')) negative = cell[at++] == '-';
    std::int64_t value = 0;
    // One more than the largest result, so that -2147483648 still fits; 2147483648 becomes
    // 2147483647.
    constexpr std::int64_t limit = std::int64_t{1} << 31;
    for (; at < cell.size() && cell[at] >= '0' && cell[at] <= '9'; ++at) {
        value = value * 10 + (cell[at] - '0');
        // Capped at each digit, so even a very long number cannot overflow 64 bits.
        if (value > limit) value = limit;
    }
    if (negative) return static_cast<std::int32_t>(-value);
    return static_cast<std::int32_t>(value >= limit ? limit - 1 : value);
}

// A cell outside the table reads as 0, just like one without digits.
std::int32_t CsvTable::cellAsInt(int row, int column) const {
    if (row < 0 || column < 0 || static_cast<size_t>(row) >= rows.size()) return 0;
    const std::vector<std::string>& cells = rows[row];
    if (static_cast<size_t>(column) >= cells.size()) return 0;
    return parseCellInt(cells[column]);
}
