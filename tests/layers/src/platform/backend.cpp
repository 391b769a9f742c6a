// Fixture: the platform may name SDL and include its own headers without a folder.
#include <SDL.h>

#include "platform.h"
