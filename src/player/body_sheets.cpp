/*
 * Fills four global arrays with the image handles of sheets cut into 32 by 32 pixel cells. The
 * drawing of the player and the vessels reads them, so loading comes first; the reset only zeroes
 * the handles.
 */
#include "player/body_sheets.h"

#include <algorithm>
#include <iterator>

#include "platform/platform.h"

int bottleSheet[bottleSheetCells];
int boxSheet[boxSheetCells];
int chestSheet[chestSheetCells];
int luxuryChestSheet[luxuryChestSheetCells];

void loadBodySheets() {
    // Cell count, columns, rows, then cell size: 4 x 3 = 12 must match the array's length.
    platform::loadImageGrid("Image/binn.png", 12, 4, 3, 32, 32, bottleSheet);
    platform::loadImageGrid("Image/dannbo.png", 12, 4, 3, 32, 32, boxSheet);
    platform::loadImageGrid("Image/takarabako.png", 20, 4, 5, 32, 32, chestSheet);
    platform::loadImageGrid("Image/koukyuutakarabako.png", 20, 4, 5, 32, 32, luxuryChestSheet);
}

void resetBodySheetGlobals() {
    std::fill(std::begin(bottleSheet), std::end(bottleSheet), 0);
    std::fill(std::begin(boxSheet), std::end(boxSheet), 0);
    std::fill(std::begin(chestSheet), std::end(chestSheet), 0);
    std::fill(std::begin(luxuryChestSheet), std::end(luxuryChestSheet), 0);
}
