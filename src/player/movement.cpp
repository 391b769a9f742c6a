#include "player/movement.h"

#include "platform/platform.h"
#include "player/game_state.h"
#include "world/events.h"
#include "world/room_grids.h"

bool isCellBlocked(std::int32_t column, std::int32_t row) {
    if (isWallAt(gameState.room, column, row)) return true;
    for (const Vessel& vessel : vessels) {
        if (vessel.active && vessel.room == gameState.room && vessel.column == column &&
            vessel.row == row)
            return true;
    }
    return false;
}

void stopSlideIfBlocked() {
    std::int32_t column = gameState.column;
    std::int32_t row = gameState.row;
    switch (gameState.facing) {
        case facingUp: --row; break;
        case facingRight: ++column; break;
        case facingDown: ++row; break;
        case facingLeft: --column; break;
        default: return;
    }
    if (!isCellBlocked(column, row)) return;
    if (gameState.facing == facingUp || gameState.facing == facingDown)
        gameState.stepRow = 0;
    else
        gameState.stepColumn = 0;
    gameState.moving = false;
}

void updatePlayerInput() {
    triggerEvents();
    if (gameState.moving || gameState.entering) {
        if (gameState.entering) ++gameState.stepTimer;
        return;
    }
    struct ArrowKey {
        int scanCode;
        std::int32_t stepColumn, stepRow, facing;
    };
    // Left beats Right beats Up beats Down.
    static constexpr ArrowKey arrows[] = {
        {platform::keyLeft, -1, 0, facingLeft},
        {platform::keyRight, 1, 0, facingRight},
        {platform::keyUp, 0, -1, facingUp},
        {platform::keyDown, 0, 1, facingDown},
    };
    for (const ArrowKey& arrow : arrows) {
        if (!platform::isKeyDown(arrow.scanCode)) continue;
        gameState.stepColumn = arrow.stepColumn;
        gameState.stepRow = arrow.stepRow;
        gameState.facing = arrow.facing;
        // Against a wall or a vessel the player only turns.
        if (isCellBlocked(gameState.column + arrow.stepColumn, gameState.row + arrow.stepRow)) {
            gameState.stepColumn = 0;
            gameState.stepRow = 0;
        }
        return;
    }
}

void updatePlayerStep() {
    if (!gameState.moving) {
        if (gameState.stepColumn != 0 || gameState.stepRow != 0) {
            gameState.moving = true;
            ++gameState.stepTimer;
        }
        return;
    }
    const std::int32_t distance = gameState.stepTimer * 32 / gameState.framesPerStep;
    if (gameState.stepColumn != 0) gameState.offsetX = gameState.stepColumn > 0 ? distance : -distance;
    if (gameState.stepRow != 0) gameState.offsetY = gameState.stepRow > 0 ? distance : -distance;
    if (gameState.stepTimer != gameState.framesPerStep) {
        ++gameState.stepTimer;
        return;
    }
    gameState.column += gameState.stepColumn;
    gameState.row += gameState.stepRow;
    if (gameState.body != bodyBottle) {
        gameState.moving = false;
        gameState.stepColumn = 0;
        gameState.stepRow = 0;
    } else {
        stopSlideIfBlocked();
    }
    gameState.offsetX = 0;
    gameState.offsetY = 0;
    gameState.stepTimer = 0;
}
