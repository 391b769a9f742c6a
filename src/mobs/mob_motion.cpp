#include "mobs/mob_motion.h"

#include "mobs/sight.h"
#include "records/game_state.h"
#include "records/mob.h"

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

void runRouteCommand(Mob& mob, std::int32_t command) {
    ++mob.routeIndex;
    if (mob.routeIndex >= mob.routeLength) {
        mob.routeIndex = 0;
        mob.found = 0;
    }
    mob.ready = false;
    // The command itself takes the first progress unit of the walk or the wait.
    mob.stepRemaining -= 1.0f;
    switch (command) {
        case 0: mob.heading = headingDown; break;
        case 1: mob.heading = headingUp; break;
        case 2: mob.heading = headingRight; break;
        case 3: mob.heading = headingLeft; break;
        case 4: case 5: case 6: case 7: case 8: {
            static constexpr std::int32_t headingOfWait[] = {-1, headingDown, headingUp,
                                                            headingRight, headingLeft};
            if (command != 4) mob.heading = headingOfWait[command - 4];
            mob.stepRemaining += 1.0f;
            mob.waitCounter -= 1;
            break;
        }
        default: break;  // any other command walks on in the current heading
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
    mob.viewX = mob.x + mob.offsetX + 320;
    mob.viewY = mob.y + mob.offsetY + 240;
    mob.cellColumn = (mob.viewX - 320) / 32;
    mob.cellRow = (mob.viewY - 240) / 32;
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
        if (mobSeesPlayer(i)) {
            if (gameState.moving)
                mob.found = 1;
            else
                mob.noticed = true;
        }
        mobCameraX = -(32 * gameState.column) - gameState.offsetX - 16;
        mobCameraY = -(32 * gameState.row) - gameState.offsetY - 16;
    }
}
