#include "world/rooms.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/platform.h"
#include "records/csv_table.h"
#include "records/game_state.h"
#include "records/level_files.h"
#include "records/room_grids.h"
#include "records/screen.h"

int chipSheet[chipSheetCells];

namespace {

void loadGrid(LevelFileKind kind, int room, std::int32_t (&grid)[roomColumns][roomRows]) {
    const std::string path = gridFileName(kind, room);
    CsvTable table;
    table.load(path.c_str(), ",");
    for (int c = 0; c < roomColumns; ++c) {
        for (int r = 0; r < roomRows; ++r) grid[c][r] = table.cellAsInt(r, c);
    }
}

void drawChip(int x, int y, std::int32_t chip) {
    // FIXED-FAULT: a chip number beyond the sheet draws nothing instead of reading past it.
    // It still blocks in the wall layer.
    if (chip >= 0 && chip < chipSheetCells) platform::drawImage(x, y, chipSheet[chip]);
}

}  // namespace

void loadChipSheet() {
    platform::loadImageGrid("Image/mapchip.bmp", 300, 20, 15, 32, 32, chipSheet);
}

void loadRoomGrids() {
    for (int room = 0; room < roomCount; ++room)
        loadGrid(LevelFileKind::wallGrid, room, wallGrid[room]);
    for (int room = 0; room < roomCount; ++room)
        loadGrid(LevelFileKind::floorGrid, room, floorGrid[room]);
}

void drawRoom(std::int32_t room) {
    // FIXED-FAULT: a room number beyond the castle draws nothing instead of reading past it.
    if (room < 0 || room >= roomCount) return;
    for (int c = 0; c < roomColumns; ++c) {
        for (int r = 0; r < roomRows; ++r) {
            const int x = anchorX + cellPixels * (c - gameState.column) - gameState.offsetX;
            const int y = anchorY + cellPixels * (r - gameState.row) - gameState.offsetY;
            drawChip(x, y, floorGrid[room][c][r]);
            drawChip(x, y, wallGrid[room][c][r]);
        }
    }
}

void resetRoomGlobals() { std::fill(std::begin(chipSheet), std::end(chipSheet), 0); }
