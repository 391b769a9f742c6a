#pragma once
// The program's spine: start-up, the main loop and the scene machine (new game, title,
// play). The game binary and the trace tool run the same loop body.

#include <cstdint>

inline constexpr std::int32_t sceneNewGame = 0;
inline constexpr std::int32_t sceneTitle = 1;
inline constexpr std::int32_t scenePlay = 2;

extern std::int32_t scene;
extern int titleImage;

// Puts every game global back to its program-start value, module by module; a new
// global is reset by its own module's reset function.
void resetAllGlobals();
// Begins with resetAllGlobals, so that a run never depends on an earlier one in the same
// process; brings the platform up and loads what lives for the whole run; scene 0 follows.
void startUp();
// One pass of the main loop; false once the window is gone.
bool runMainLoopPass();
void shutDownGame();

void checkResetKey();
