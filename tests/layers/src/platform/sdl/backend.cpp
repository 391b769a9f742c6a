// Fixture: the SDL back-end may name SDL and stand on the rules and the movie.
#include <SDL.h>

#include "platform/movie/player.h"
#include "platform/platform.h"
#include "platform/rules/keys.h"
