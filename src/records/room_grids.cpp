/*
 * Stores both chip layers and answers whether a cell blocks; the floor layer plays no part in
 * that.
 */
#include "records/room_grids.h"

#include <cstring>

std::int32_t wallGrid[roomCount][roomColumns][roomRows];
std::int32_t floorGrid[roomCount][roomColumns][roomRows];

bool isInsideRoom(std::int32_t column, std::int32_t row) {
    return column >= 0 && column < roomColumns && row >= 0 && row < roomRows;
}

bool isWallAt(std::int32_t room, std::int32_t column, std::int32_t row) {
    // FIXED-FAULT: a cell outside the grids blocks instead of reading past them.
    if (room < 0 || room >= roomCount || !isInsideRoom(column, row)) return true;
    // The checks above must come first, since they keep all three indexes in range. Column comes
    // before row, the reverse of the usual grid order.
    return wallGrid[room][column][row] != 0;
}

void resetRoomGridGlobals() {
    std::memset(wallGrid, 0, sizeof wallGrid);
    std::memset(floorGrid, 0, sizeof floorGrid);
}
