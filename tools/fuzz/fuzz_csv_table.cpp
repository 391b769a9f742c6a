// The level file reader on arbitrary bytes: every cell it hands out must be readable,
// never empty, never longer than one read piece, and convert as atoi would, saturated.

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "records/csv_table.h"

namespace {

std::int32_t referenceInt(const std::string& cell) {
    const long long value = std::strtoll(cell.c_str(), nullptr, 10);
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

void check(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const auto folder =
        std::filesystem::temp_directory_path() /
        ("kobbel-fuzz-csv-" + std::to_string(std::rand()) + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::ofstream("level.csv", std::ios::binary).write(reinterpret_cast<const char*>(data), size);
    CsvTable table;
    table.load("level.csv", ",");
    const size_t firstRows = table.rows.size();
    for (size_t row = 0; row < table.rows.size(); ++row) {
        const auto& cells = table.rows[row];
        for (size_t column = 0; column < cells.size(); ++column) {
            check(!cells[column].empty() && cells[column].size() <= 999);
            check(table.cellAsInt(row, column) == referenceInt(cells[column]));
        }
        // Cells that are not there read as 0, whatever the loader asks for.
        check(table.cellAsInt(row, cells.size()) == 0);
        check(table.cellAsInt(row, 34) == (cells.size() > 34 ? referenceInt(cells[34]) : 0));
    }
    check(table.cellAsInt(table.rows.size(), 0) == 0);
    check(table.cellAsInt(-1, -1) == 0);
    // A second file into the same table: rows 0 onward are overwritten, one row is
    // appended per line.
    table.load("level.csv", ",");
    check(table.rows.size() == 2 * firstRows);
    for (size_t row = firstRows; row < table.rows.size(); ++row) check(table.rows[row].empty());
    return 0;
}
