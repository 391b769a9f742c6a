#pragma once
// The mob images, loaded again at every new game, and the twelve mobs read from
// mobs.csv.

#include "records/mob.h"

inline constexpr int mobSheetCells = 16;
// A mobs.csv line: room, x, y, speed, kind, animation rate, route length, then the route.
inline constexpr int mobRouteColumn = 7;
inline constexpr int mobFileColumns = mobRouteColumn + routeCapacity;

// Indexed [kind][animFrame * 4 + heading].
extern int mobSheets[mobKindCount][mobSheetCells];
extern int sightImage;
extern int alertImage;
extern int queryImage;

// Back to the start of its route: heading down, ready for route entry 0, no alert.
void resetMob(Mob& mob);
// Loads the mob images and fills the twelve mobs from mobs.csv.
void loadMobs();
// Program start: no image loaded yet.
void resetMobImageGlobals();
