// Fixture: a player file that reaches sideways into the mobs, and one that names SDL.
#include <SDL.h>

#include "mobs/sight.h"
#include "records/state.h"
