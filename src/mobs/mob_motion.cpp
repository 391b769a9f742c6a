/*
 * Moves the mobs of the player's room along their routes and checks whether they see the player.
 * When a mob is ready, runRouteCommand takes its next command and sets one of two counters just
 * below stepLength; moveMob runs that counter down over later calls and then sets ready again.
 * placeMob turns the result into a cell, which the sight check reads, so it has to run before it.
 */
#include "mobs/mob_motion.h"

#include "mobs/sight.h"
#include "records/game_state.h"
#include "records/mob.h"
#include "records/screen.h"

std::int32_t mobCameraX = 0;
std::int32_t mobCameraY = 0;

void animateMob(Mob& mob) {
    ++mob.animTick;
    if (mob.animTick >= mob.animRate) {
        ++mob.animFrame;
        mob.animTick = 0;
    }
    if (mob.animFrame >= mob.animFrameCount) mob.animFrame = 0;
}

RouteCommand routeCommandOf(std::int32_t command) {
    switch (command) {
        case routeWalkDown: return {headingDown, true};
        case routeWalkUp: return {headingUp, true};
        case routeWalkRight: return {headingRight, true};
        case routeWalkLeft: return {headingLeft, true};
        case routeWait: return {-1, false};
        case routeWaitDown: return {headingDown, false};
        case routeWaitUp: return {headingUp, false};
        case routeWaitRight: return {headingRight, false};
        case routeWaitLeft: return {headingLeft, false};
        default: return {-1, true};
    }
}

void runRouteCommand(Mob& mob, std::int32_t command) {
    ++mob.routeIndex;
    // Starting the route again also forgets that the player was found.
    if (mob.routeIndex >= mob.routeLength) {
        mob.routeIndex = 0;
        mob.found = 0;
    }
    mob.ready = false;
    // KEPT-ODDITY: a route command takes the first progress unit of its own walk or wait.
    mob.stepRemaining -= 1.0f;
    const RouteCommand what = routeCommandOf(command);
    if (what.heading >= 0) mob.heading = what.heading;
    if (!what.walks) {
        // A wait gives the unit back and takes it from waitCounter instead. With a stepLength of
        // 150 that leaves 150 and 149, so moveMob runs its wait branch and not its walk.
        mob.stepRemaining += 1.0f;
        mob.waitCounter -= 1;
    }
}

void moveMob(Mob& mob) {
    if (mob.stepLength > static_cast<float>(mob.waitCounter)) {
        mob.waitCounter -= mob.speed;
        if (mob.waitCounter <= 0) {
            mob.waitCounter = static_cast<std::int32_t>(mob.stepLength);
            mob.ready = true;
        }
    }
    if (mob.stepLength > mob.stepRemaining) {
        mob.stepRemaining -= static_cast<float>(mob.speed);
        // Stopping at exactly 0 lets progress end at 1, a full 32 pixels, and makes the == 0 test
        // below hold.
        if (mob.stepRemaining < 0.0f) mob.stepRemaining = 0.0f;
        const float progress = (mob.stepLength - mob.stepRemaining) / mob.stepLength;
        switch (mob.heading) {
            case headingDown: mob.offsetY = static_cast<std::int32_t>(progress * 32.0f); break;
            case headingUp: mob.offsetY = static_cast<std::int32_t>(progress * -32.0f); break;
            case headingRight: mob.offsetX = static_cast<std::int32_t>(progress * 32.0f); break;
            case headingLeft: mob.offsetX = static_cast<std::int32_t>(progress * -32.0f); break;
            default: break;
        }
    }
    if (mob.stepRemaining == 0.0f) {
        mob.stepRemaining = mob.stepLength;
        mob.x += mob.offsetX;
        mob.y += mob.offsetY;
        mob.offsetX = 0;
        mob.offsetY = 0;
        mob.ready = true;
    }
}

void placeMob(Mob& mob) {
    mob.viewX = mob.x + mob.offsetX + screenCentreX;
    mob.viewY = mob.y + mob.offsetY + screenCentreY;
    // With 32-pixel cells, x 64 and offset 31 still give column 2, but offset -1 gives 63 / 32 =
    // 1: a mob going left changes cell at once, one going right at the end.
    mob.cellColumn = (mob.viewX - screenCentreX) / cellPixels;
    mob.cellRow = (mob.viewY - screenCentreY) / cellPixels;
}

void updateMobs() {
    for (int i = 0; i < mobCount; ++i) {
        Mob& mob = mobs[i];
        if (!mob.active || mob.room != gameState.room) continue;
        mob.noticed = false;
        animateMob(mob);
        if (mob.ready) runRouteCommand(mob, mob.route[mob.routeIndex]);
        moveMob(mob);
        placeMob(mob);
        // found stays set until the route starts again; noticed is cleared on each pass, so it
        // lasts just while a standing player is in sight.
        if (mobSeesPlayer(i)) {
            if (gameState.moving)
                mob.found = 1;
            else
                mob.noticed = true;
        }
        // KEPT-ODDITY: the camera is worked out in the per-mob loop; no mob, no new camera.
        mobCameraX = -(cellPixels * gameState.column) - gameState.offsetX - cellPixels / 2;
        mobCameraY = -(cellPixels * gameState.row) - gameState.offsetY - cellPixels / 2;
    }
}

void resetMobCameraGlobals() { mobCameraX = mobCameraY = 0; }
