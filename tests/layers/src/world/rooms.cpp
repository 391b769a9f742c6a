// Fixture: a world file that reaches up into the shell.
#include "platform/platform.h"
#include "records/state.h"
#include "shell/scene.h"
