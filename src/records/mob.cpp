/*
 * Holds the mobs and returns each to its member defaults.
 */
#include "records/mob.h"

Mob mobs[mobCount];

void resetMobGlobals() {
    for (Mob& mob : mobs) mob = Mob{};
}
