#pragma once
// The castle's level files as a project for the Tiled map editor, and back: the chip
// sheet as a tileset, one JSON map per room (tile layers `floor` and `walls`, object
// layers `links`, `events` and `mobs`) and a world file that lays the rooms side by side.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mobs/mob_loading.h"
#include "records/event_table.h"
#include "records/mob.h"
#include "records/room_grids.h"
#include "records/screen.h"
#include "world/room_links.h"
#include "world/rooms.h"

namespace tiled {

// The castle's sizes, as the game has them.
inline constexpr int rooms = roomCount;
inline constexpr int columns = roomColumns;
inline constexpr int rows = roomRows;
inline constexpr int links = roomLinkCount;
inline constexpr int events = eventCount;
inline constexpr int mobs = mobCount;
inline constexpr int mobCells = mobFileColumns;
inline constexpr int routeColumn = mobRouteColumn;
inline constexpr int routeEntries = routeCapacity;
inline constexpr int chips = chipSheetCells;
inline constexpr int cellSize = cellPixels;
inline constexpr int roomWidth = columns * cellSize;
inline constexpr int roomHeight = rows * cellSize;

inline constexpr char tilesetFile[] = "mapchip.tsj";
inline constexpr char worldFile[] = "castle.world";
std::string roomFile(int room);

// Every number of the level files, row by row as the files hold them.
struct LevelData {
    using Grid = std::array<std::int32_t, columns * rows>;  // row-major
    std::array<Grid, rooms> wall{};
    std::array<Grid, rooms> floor{};
    std::array<std::array<std::int32_t, 6>, links> link{};
    std::array<std::array<std::int32_t, 6>, events> event{};
    std::array<std::array<std::int32_t, mobCells>, mobs> mob{};
};

// One line of output: "file: message".
struct Problem {
    std::string file;
    std::string message;
};

// "(column, row)" in a message.
inline std::string cellText(int column, int row) {
    return "(" + std::to_string(column) + ", " + std::to_string(row) + ")";
}
inline bool isInsideRoom(std::int64_t column, std::int64_t row) {
    return column >= 0 && column < columns && row >= 0 && row < rows;
}

// --- level_files.cpp

// The level files of a content folder, read with the game's own reader. A file the game
// would read short, or a value the project cannot hold, is a problem.
std::optional<LevelData> readLevelFiles(const std::filesystem::path& content,
                                        std::vector<Problem>& problems);
// The level files' bytes as the game reads them, by UTF-8 path inside the content folder.
std::map<std::string, std::string> levelFileBytes(const LevelData& data);

// Writes the files into a temporary folder inside `content` and moves them into place
// only once all are written.
bool replaceLevelFiles(const std::filesystem::path& content,
                       const std::map<std::string, std::string>& files, std::string& error);

// --- project_writer.cpp

// The room pixels of each cell a mob's route passes in one loop, start first, walked by
// the game's own route code (walls and room edges do not stop a mob).
std::vector<std::pair<int, int>> routePath(const Mob& mob);

// The project's files by name; the chip sheet is copied beside them by writeProject.
std::map<std::string, std::string> projectFiles(const LevelData& data);
bool writeProject(const LevelData& data, const std::filesystem::path& chipSheet,
                  const std::filesystem::path& folder, std::string& error);

// --- project_reader.cpp

// What the room maps say so far; readProject checks it is whole.
struct ProjectParts {
    LevelData data;
    std::array<std::optional<std::string>, links> linkFrom;  // file that set each row
    std::array<std::optional<std::string>, events> eventFrom;
    std::array<std::optional<std::string>, mobs> mobFrom;
    int mobObjects = 0;
    int mapsRead = 0;  // maps whose tile layers were read
};
// Reads one room's map text into `parts`; every fault is a problem named by `fileName`.
void readRoomMap(std::string_view text, int room, const std::string& fileName, ProjectParts& parts,
                 std::vector<Problem>& problems);
std::optional<LevelData> readProject(const std::filesystem::path& folder,
                                     std::vector<Problem>& problems);

}  // namespace tiled
