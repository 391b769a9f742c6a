#pragma once
// The rooms as the player sees them: the grids read from the level files and drawn
// from the map chip sheet around the player.

#include <cstdint>

inline constexpr int chipSheetCells = 300;
extern int chipSheet[chipSheetCells];

// Loaded once at start-up and kept for the whole run.
void loadChipSheet();
void loadRoomGrids();
// Draws the room around the player, floor chips under wall chips.
void drawRoom(std::int32_t room);
// Program start: no chip sheet loaded yet.
void resetRoomGlobals();
