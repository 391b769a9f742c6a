#pragma once
// The seven rooms' two layers of chip numbers, [room][column][row]. The floor layer
// is only drawn; a non-zero wall chip also blocks the player.

#include <cstdint>

inline constexpr int roomCount = 7;
inline constexpr int roomColumns = 24;
inline constexpr int roomRows = 18;

extern std::int32_t wallGrid[roomCount][roomColumns][roomRows];
extern std::int32_t floorGrid[roomCount][roomColumns][roomRows];

bool isInsideRoom(std::int32_t column, std::int32_t row);
// Whether the wall layer blocks a cell; a cell outside the room blocks too.
bool isWallAt(std::int32_t room, std::int32_t column, std::int32_t row);

// Program start: every chip 0.
void resetRoomGridGlobals();
