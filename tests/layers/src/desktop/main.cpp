// Fixture: the front-end picks the back-end and stands on the game.
#include "platform/sdl/window.h"
#include "shell/scene.h"
