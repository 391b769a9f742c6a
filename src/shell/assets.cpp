/*
 * Fills the sheet arrays and the music handles, which other code then uses by cell number or by
 * name.
 */
#include "shell/assets.h"

#include "platform/platform.h"

int bottleSheet[bottleSheetCells];
int boxSheet[boxSheetCells];
int chestSheet[chestSheetCells];
int luxuryChestSheet[luxuryChestSheetCells];
int chipSheet[chipSheetCells];

int openingMusic = -1;
int areaMusic = -1;

void loadSpriteSheets() {
    // The numbers are cells in all, across, down, then the cell's size. The array goes in without
    // its length, so 12 must match bottleSheetCells.
    platform::loadImageGrid("Image/binn.png", 12, 4, 3, 32, 32, bottleSheet);
    platform::loadImageGrid("Image/dannbo.png", 12, 4, 3, 32, 32, boxSheet);
    platform::loadImageGrid("Image/takarabako.png", 20, 4, 5, 32, 32, chestSheet);
    platform::loadImageGrid("Image/koukyuutakarabako.png", 20, 4, 5, 32, 32, luxuryChestSheet);
    // With 20 cells across, chip 25 is column 5 of row 1.
    platform::loadImageGrid("Image/mapchip.bmp", 300, 20, 15, 32, 32, chipSheet);
}

void loadMusic() {
    openingMusic = platform::loadSound("Music\\PXWSummer_Opening.ogg");
    areaMusic = platform::loadSound("Music\\area1.ogg");
}

void playMusicLooped(int sound) {
    if (platform::soundState(sound) != 1) platform::playSoundLooped(sound);
}
