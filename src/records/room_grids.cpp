#include "records/room_grids.h"

std::int32_t wallGrid[roomCount][roomColumns][roomRows];
std::int32_t floorGrid[roomCount][roomColumns][roomRows];

bool isInsideRoom(std::int32_t column, std::int32_t row) {
    return column >= 0 && column < roomColumns && row >= 0 && row < roomRows;
}

bool isWallAt(std::int32_t room, std::int32_t column, std::int32_t row) {
    if (room < 0 || room >= roomCount || !isInsideRoom(column, row)) return true;
    return wallGrid[room][column][row] != 0;
}
