/*
 * Moves the player over the room's grid, with all progress kept in gameState. updatePlayerInput
 * turns a held arrow into a facing and a step; updatePlayerStep turns the step into a growing
 * pixel offset and, at its end, a new cell. The bottle keeps its step after arriving, until
 * stopSlideIfBlocked clears it. stepTimer also counts the entering of a vessel.
 */
#include "player/movement.h"

#include "platform/platform.h"
#include "records/game_state.h"
#include "records/room_grids.h"

const ArrowKey arrowKeys[4] = {
    {platform::keyLeft, -1, 0, facingLeft},
    {platform::keyRight, 1, 0, facingRight},
    {platform::keyUp, 0, -1, facingUp},
    {platform::keyDown, 0, 1, facingDown},
};

bool isCellBlocked(std::int32_t column, std::int32_t row) {
    if (isWallAt(gameState.room, column, row)) return true;
    for (const Vessel& vessel : vessels) {
        if (vessel.active && vessel.room == gameState.room && vessel.column == column &&
            vessel.row == row)
            return true;
    }
    return false;
}

// Looks from the current cell along the facing and clears only that axis of the step. The timer
// and offsets are left to the caller.
void stopSlideIfBlocked() {
    std::int32_t column = gameState.column;
    std::int32_t row = gameState.row;
    switch (gameState.facing) {
        case facingUp:
            --row;
            break;
        case facingRight:
            ++column;
            break;
        case facingDown:
            ++row;
            break;
        case facingLeft:
            --column;
            break;
        default:
            return;
    }
    if (!isCellBlocked(column, row)) return;
    if (gameState.facing == facingUp || gameState.facing == facingDown)
        gameState.stepRow = 0;
    else
        gameState.stepColumn = 0;
    gameState.moving = false;
}

// A link can move the player in mid-step. If the step is stopped here, its timer and offsets must
// go too, or the player would stand between two cells.
void settleAfterRoomLink() {
    if (!gameState.moving) return;
    stopSlideIfBlocked();
    if (!gameState.moving) {
        gameState.stepTimer = 0;
        gameState.offsetX = 0;
        gameState.offsetY = 0;
    }
}

void updatePlayerInput() {
    if (gameState.moving || gameState.entering) {
        // finishEnterVessel waits for this count.
        if (gameState.entering) ++gameState.stepTimer;
        return;
    }
    for (const ArrowKey& arrow : arrowKeys) {
        if (!platform::isKeyDown(arrow.scanCode)) continue;
        gameState.stepColumn = arrow.dColumn;
        gameState.stepRow = arrow.dRow;
        gameState.facing = arrow.facing;
        // Against a wall or a vessel the player only turns.
        if (isCellBlocked(gameState.column + arrow.dColumn, gameState.row + arrow.dRow)) {
            gameState.stepColumn = 0;
            gameState.stepRow = 0;
        }
        // The first held arrow settles the frame, even when its way is blocked.
        return;
    }
}

// With framesPerStep 12 and the timer at 0, the first call only sets `moving` and the timer to 1.
// The following calls give 1 * 32 / 12 = 2 pixels, 16 at timer 6, and at timer 12 the full 32,
// where the cell changes and the offset returns to 0.
void updatePlayerStep() {
    if (!gameState.moving) {
        if (gameState.stepColumn != 0 || gameState.stepRow != 0) {
            gameState.moving = true;
            ++gameState.stepTimer;
        }
        return;
    }
    const std::int32_t distance = gameState.stepTimer * 32 / gameState.framesPerStep;
    if (gameState.stepColumn != 0)
        gameState.offsetX = gameState.stepColumn > 0 ? distance : -distance;
    if (gameState.stepRow != 0) gameState.offsetY = gameState.stepRow > 0 ? distance : -distance;
    if (gameState.stepTimer != gameState.framesPerStep) {
        ++gameState.stepTimer;
        return;
    }
    gameState.column += gameState.stepColumn;
    gameState.row += gameState.stepRow;
    // Other bodies need an arrow for each step; the bottle stays `moving` with its step kept, so
    // the next call carries on.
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
