// Fixture: a rule that names SDL and reaches into the SDL back-end.
#include <SDL.h>

#include "platform/rules/keys.h"
#include "platform/sdl/window.h"
