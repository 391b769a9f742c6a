#pragma once
// The seventeen level files the castle is loaded from, by the names the game gives them
// (Shift-JIS, a backslash between folder and file; platform::contentFilePath gives the
// file system's name). The loaders, the lint, the Tiled project, the fuzzers and the
// tests take them from here.

#include <array>
#include <string>

#include "records/level_file_names.h"
#include "records/room_grids.h"

enum class LevelFileKind { wallGrid, floorGrid, links, events, mobs };

struct LevelFile {
    LevelFileKind kind;
    int room;  // of a grid; 0 for the others
    std::string gameName;
};

// A room's wall or floor grid.
std::string gridFileName(LevelFileKind kind, int room);

inline constexpr int levelFileCount = 2 * roomCount + 3;
// The walls of each room, the floors of each room, the links, the events, the mobs.
const std::array<LevelFile, levelFileCount>& levelFiles();
