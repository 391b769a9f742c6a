#include "records/mob.h"

Mob mobs[mobCount];
