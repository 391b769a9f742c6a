#pragma once
// The sprite sheets of the player's bodies (and of the vessels, which are the same
// bodies standing empty), loaded once at start-up and kept for the whole run.
// Cell i of a sheet is the square at column i mod across, row i div across.

inline constexpr int bottleSheetCells = 12;
inline constexpr int boxSheetCells = 12;
inline constexpr int chestSheetCells = 20;
inline constexpr int luxuryChestSheetCells = 20;

extern int bottleSheet[bottleSheetCells];
extern int boxSheet[boxSheetCells];
extern int chestSheet[chestSheetCells];
extern int luxuryChestSheet[luxuryChestSheetCells];

void loadBodySheets();
// Program start: no sheet loaded yet.
void resetBodySheetGlobals();
