#pragma once
// The mob images, loaded again at every new game, and the twelve mobs read from
// mobs.csv.

#include "records/mob.h"

inline constexpr int mobSheetCells = 16;

// Indexed [kind][animFrame * 4 + heading].
extern int mobSheets[mobKindCount][mobSheetCells];
extern int sightImage;
extern int alertImage;
extern int queryImage;

// Back to the start of its route: heading down, ready for route entry 0, no alert.
void resetMob(Mob& mob);
// Loads the mob images and fills the twelve mobs from mobs.csv.
void loadMobs();
