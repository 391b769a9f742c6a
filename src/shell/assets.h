#pragma once
// The sprite sheets and the music, loaded once at start-up and kept for the whole run.
// Cell i of a sheet is the square at column i mod across, row i div across.

inline constexpr int bottleSheetCells = 12;
inline constexpr int boxSheetCells = 12;
inline constexpr int chestSheetCells = 20;
inline constexpr int luxuryChestSheetCells = 20;
inline constexpr int chipSheetCells = 300;

extern int bottleSheet[bottleSheetCells];
extern int boxSheet[boxSheetCells];
extern int chestSheet[chestSheetCells];
extern int luxuryChestSheet[luxuryChestSheetCells];
extern int chipSheet[chipSheetCells];

extern int openingMusic;
extern int areaMusic;

void loadSpriteSheets();
void loadMusic();
// Starts the sound from its beginning, looped, unless it is already playing.
void playMusicLooped(int sound);
