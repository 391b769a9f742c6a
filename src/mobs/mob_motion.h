#pragma once
// KEPT-ODDITY: mobs walk through walls and through the player.
// Route commands and motion of the mobs in the player's room. A command walks the mob
// one cell or keeps it where it is for the same time; walls and the player never stop
// it.

#include <cstdint>

struct Mob;

// Maps a room pixel (x, y) to the screen pixel (x + camera + 320, y + camera + 240).
extern std::int32_t mobCameraX;
extern std::int32_t mobCameraY;

// Program start: the camera at 0.
void resetMobCameraGlobals();

// What a route command does: the heading it turns to (-1 keeps the current one) and
// whether it walks a cell or waits.
struct RouteCommand {
    std::int32_t heading;
    bool walks;
};
RouteCommand routeCommandOf(std::int32_t command);

void updateMobs();
void animateMob(Mob& mob);
void runRouteCommand(Mob& mob, std::int32_t command);
void moveMob(Mob& mob);
void placeMob(Mob& mob);
