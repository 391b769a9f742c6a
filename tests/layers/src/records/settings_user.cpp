// Fixture: the game reaching up into the front-end and into a back-end.
#include "desktop/settings.h"
#include "platform/sdl/window.h"
