#pragma once
// One comma-separated level file as rows of byte-string cells, read by position.
// Empty lines are skipped, empty cells are dropped, and a line is read in pieces of
// at most 999 bytes.

#include <cstdint>
#include <string>
#include <vector>

class CsvTable {
public:
    std::vector<std::vector<std::string>> rows;

    // KEPT-ODDITY: loading into a table that holds rows overwrites them, appending empty ones.
    // (Rows from 0 on; one empty row per line read.)
    void load(const char* path, const char* delimiter);
    static std::vector<std::string> split(std::string text, const char* delimiter);
    // The cell as a 32-bit integer (atoi rules, saturating); 0 for a cell that is not there.
    std::int32_t cellAsInt(int row, int column) const;
};

// FIXED-FAULT: a cell beyond 32 bits saturates instead of overflowing.
// atoi on a cell: blanks, an optional sign, digits up to the first non-digit.
std::int32_t parseCellInt(const std::string& cell);

// Program start: no missing level file reported yet.
void resetCsvTableGlobals();
