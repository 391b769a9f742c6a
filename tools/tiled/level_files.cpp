// The castle's level files: read with the game's own reader, and written back whole.
#include "records/level_files.h"

#include <fstream>
#include <random>

#include "platform/text.h"
#include "records/csv_table.h"
#include "tiled_project.h"

namespace fs = std::filesystem;

namespace tiled {
namespace {

// A level file as the file system and the problems name it.
std::string fileName(const std::string& gameName) {
    return platform::contentFilePath(gameName);
}

// Makes a folder the current one for as long as the object lives, so that the game's reader finds
// its files by their relative names. The current folder belongs to the whole process, so other
// threads see the change too.
class CurrentFolder {
public:
    // The old folder is noted before the change; current_path throws if the new one cannot be
    // entered.
    explicit CurrentFolder(const fs::path& folder) : previous(fs::current_path()) {
        fs::current_path(folder);
    }
    // Uses the overload that reports through an error code, because an exception leaving a
    // destructor would end the program.
    ~CurrentFolder() {
        std::error_code ignored;
        fs::current_path(previous, ignored);
    }

private:
    fs::path previous;
};

// A table the game reads, or nullopt (with a problem) when it is missing or short.
std::optional<CsvTable> readTable(const std::string& gameName, int rowsNeeded, int cellsNeeded,
                                  std::vector<Problem>& problems) {
    const std::string path = fileName(gameName);
    // The path is UTF-8; going through char8_t keeps Windows from reading it in the local code
    // page.
    if (!fs::exists(fs::path(reinterpret_cast<const char8_t*>(path.c_str())))) {
        problems.push_back({path, "missing file"});
        return std::nullopt;
    }
    CsvTable table;
    table.load(gameName.c_str(), ",");
    const int found = static_cast<int>(table.rows.size());
    // Only too few rows or cells are a problem; extra ones pass here and are not looked at.
    if (found < rowsNeeded) {
        problems.push_back({path, "only " + std::to_string(found) + " rows; " +
                                      std::to_string(rowsNeeded) + " needed"});
        return std::nullopt;
    }
    bool whole = true;
    // Goes on after a short row, so that one run reports all of them.
    for (int row = 0; row < rowsNeeded; ++row) {
        const int cells = static_cast<int>(table.rows[row].size());
        if (cells >= cellsNeeded) continue;
        problems.push_back({path, "row " + std::to_string(row + 1) + " has " +
                                      std::to_string(cells) + " cells; " +
                                      std::to_string(cellsNeeded) + " needed"});
        whole = false;
    }
    if (!whole) return std::nullopt;
    return table;
}

// Fills the grid row by row. A chip out of range is stored and reported, and the added problem
// makes readLevelFiles return nothing; a table that cannot be read leaves the grid as it was.
void readGrid(const std::string& gameName, LevelData::Grid& grid, std::vector<Problem>& problems) {
    const std::string path = fileName(gameName);
    const auto table = readTable(gameName, rows, columns, problems);
    if (!table) return;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const std::int32_t chip = table->cellAsInt(row, column);
            grid[row * columns + column] = chip;
            if (chip < 0 || chip >= chips)
                problems.push_back({path, "row " + std::to_string(row + 1) + ", cell " +
                                              std::to_string(column) + ": chip " +
                                              std::to_string(chip) + " is not on the chip sheet"});
        }
    }
}

// Rows and Cells are deduced from the array, so its type alone sets how large a table the file
// must hold. The values are taken as they are; checkPlaceable looks at some of them afterwards.
template <size_t Rows, size_t Cells>
void readRows(const std::string& gameName, std::array<std::array<std::int32_t, Cells>, Rows>& out,
              std::vector<Problem>& problems) {
    const auto table = readTable(gameName, Rows, Cells, problems);
    if (!table) return;
    for (size_t row = 0; row < Rows; ++row) {
        for (size_t cell = 0; cell < Cells; ++cell)
            out[row][cell] = table->cellAsInt(static_cast<int>(row), static_cast<int>(cell));
    }
}

// The project places links, events and mobs on a room's map: their cells must be there.
void checkPlaceable(const LevelData& data, std::vector<Problem>& problems) {
    auto where = [](int row) { return "row " + std::to_string(row + 1) + ": "; };
    // Only the source of a link, its first three cells, is checked here.
    for (int i = 0; i < links; ++i) {
        const auto& link = data.link[i];
        if (link[0] < 0 || link[0] >= rooms || !isInsideRoom(link[1], link[2]))
            problems.push_back({fileName(roomLinksFile),
                                where(i) + "source " + cellText(link[1], link[2]) + " of room " +
                                    std::to_string(link[0]) + " is not a cell of the castle"});
    }
    for (int i = 0; i < events; ++i) {
        const auto& event = data.event[i];
        if (event[0] < 0 || event[0] >= rooms || !isInsideRoom(event[1], event[2]))
            problems.push_back({fileName(eventsFile),
                                where(i) + "cell " + cellText(event[1], event[2]) + " of room " +
                                    std::to_string(event[0]) + " is not a cell of the castle"});
    }
    // A mob's start is held against roomWidth and roomHeight, not tested with isInsideRoom as the
    // cells of links and events are.
    for (int i = 0; i < mobs; ++i) {
        const auto& mob = data.mob[i];
        if (mob[0] < 0 || mob[0] >= rooms || mob[1] < 0 || mob[1] >= roomWidth || mob[2] < 0 ||
            mob[2] >= roomHeight)
            problems.push_back({fileName(mobsFile), where(i) + "start (" + std::to_string(mob[1]) +
                                                        ", " + std::to_string(mob[2]) +
                                                        ") of room " + std::to_string(mob[0]) +
                                                        " is not a place in the castle"});
        // Both ends are allowed, so a route has at least one entry and at most routeEntries.
        if (mob[6] < 1 || mob[6] > routeEntries)
            problems.push_back({fileName(mobsFile), where(i) + "route length " +
                                                        std::to_string(mob[6]) + " is not 1.." +
                                                        std::to_string(routeEntries)});
    }
}

fs::path utf8Path(const std::string& name) {
    return fs::path(reinterpret_cast<const char8_t*>(name.c_str()));
}
}  // namespace

std::optional<LevelData> readLevelFiles(const fs::path& content, std::vector<Problem>& problems) {
    std::error_code error;
    if (!fs::is_directory(content, error)) {
        problems.push_back({content.string(), "not a folder"});
        return std::nullopt;
    }
    CurrentFolder inside(content);
    // The caller's list may already hold problems; only those added from here on make the read
    // fail.
    const size_t before = problems.size();
    LevelData data;
    // Every file is read even after a problem, so the caller learns of all of them at once.
    for (int room = 0; room < rooms; ++room) {
        readGrid(gridFileName(LevelFileKind::wallGrid, room), data.wall[room], problems);
        readGrid(gridFileName(LevelFileKind::floorGrid, room), data.floor[room], problems);
    }
    readRows(roomLinksFile, data.link, problems);
    readRows(eventsFile, data.event, problems);
    readRows(mobsFile, data.mob, problems);
    // Places are checked only once every table has been read without a problem; otherwise cells
    // that were never filled would be judged as well.
    if (problems.size() == before) checkPlaceable(data, problems);
    if (problems.size() != before) return std::nullopt;
    return data;
}

// Builds the contents in memory, keyed by the path below the content folder, which is the form
// replaceLevelFiles takes. Nothing is written to disk here.
std::map<std::string, std::string> levelFileBytes(const LevelData& data) {
    // Commas go between values only, and each line ends in CR LF: 3, 0, 12 becomes "3,0,12\r\n".
    auto line = [](auto begin, auto end) {
        std::string text;
        for (auto at = begin; at != end; ++at) {
            if (at != begin) text += ',';
            text += std::to_string(*at);
        }
        return text + "\r\n";
    };
    // Cuts the flat grid into rows by the same row * columns layout that readGrid fills.
    auto grid = [&](const LevelData::Grid& cells) {
        std::string text;
        for (int row = 0; row < rows; ++row)
            text += line(cells.begin() + row * columns, cells.begin() + (row + 1) * columns);
        return text;
    };
    auto table = [&](const auto& tableRows) {
        std::string text;
        for (const auto& row : tableRows) text += line(row.begin(), row.end());
        return text;
    };
    std::map<std::string, std::string> files;
    for (const LevelFile& file : levelFiles()) {
        std::string& bytes = files[fileName(file.gameName)];
        switch (file.kind) {
            case LevelFileKind::wallGrid:
                bytes = grid(data.wall[file.room]);
                break;
            case LevelFileKind::floorGrid:
                bytes = grid(data.floor[file.room]);
                break;
            case LevelFileKind::links:
                bytes = table(data.link);
                break;
            case LevelFileKind::events:
                bytes = table(data.event);
                break;
            case LevelFileKind::mobs:
                bytes = table(data.mob);
                break;
        }
    }
    return files;
}

// Works in two passes: all files are written to a temporary folder first, and only then renamed
// over the real ones. A failed write therefore leaves the level files untouched, while a failed
// rename stops the second pass with the earlier renames already done.
bool replaceLevelFiles(const fs::path& content, const std::map<std::string, std::string>& files,
                       std::string& error) {
    std::random_device random;
    // Lies inside the content folder so that the renames normally stay on one file system, which a
    // rename needs.
    const fs::path temporary = content / (".kobbel-tiled-" + std::to_string(random()));
    std::error_code code;
    // The message is built before the call, so remove_all may overwrite `code` here.
    auto fail = [&](const std::string& message) {
        error = message;
        fs::remove_all(temporary, code);
        return false;
    };
    if (!fs::create_directory(temporary, code))
        return fail(temporary.string() + ": " + (code ? code.message() : "already there"));
    for (const auto& [name, bytes] : files) {
        const fs::path path = temporary / utf8Path(name);
        // An error here is not checked by itself: the file then fails to open, and the test of
        // `out` below catches it.
        fs::create_directories(path.parent_path(), code);
        // Binary mode keeps Windows from turning the CR LF already in the bytes into CR CR LF.
        std::ofstream out(path, std::ios::binary);
        out << bytes;
        // Closing flushes the buffer, so a full disk shows in the stream's state before it is
        // tested.
        out.close();
        if (!out) return fail(path.string() + ": cannot write");
    }
    for (const auto& [name, bytes] : files) {
        const fs::path target = content / utf8Path(name);
        fs::create_directories(target.parent_path(), code);
        // Replaces a file that is already there, and sets `code` anew, so the test below is about
        // the rename alone.
        fs::rename(temporary / utf8Path(name), target, code);
        if (code) return fail(target.string() + ": " + code.message());
    }
    // Only emptied folders are left by now; failing to remove them does not undo the success.
    fs::remove_all(temporary, code);
    return true;
}

}  // namespace tiled
