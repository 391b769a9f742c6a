/*
 * Lets the player change bodies with a vessel standing in the next cell. tryEnterVessel marks the
 * target, updatePlayerInput counts stepTimer during the entering, and finishEnterVessel makes the
 * exchange when the count is reached. A vessel's index is also the number of the body it gives, so
 * `body` and `targetVessel` both index `vessels`.
 */
#include "player/vessels.h"

#include "platform/platform.h"
#include "player/body_sheets.h"
#include "player/movement.h"
#include "records/game_state.h"
#include "records/screen.h"

namespace {

// Also paces the mark in drawEnterMark.
constexpr std::int32_t enteringFrames = 10;

// The index is not checked here: it must be from 0 to vesselCount - 1.
const int* sheetOfVessel(int index) {
    // KEPT-ODDITY: the maid vessel is drawn as a chest.
    static const int* const sheets[vesselCount] = {chestSheet, bottleSheet, boxSheet,
                                                   luxuryChestSheet, chestSheet};
    return sheets[index];
}

}  // namespace

void tryEnterVessel() {
    // A vessel blocks its cell like a wall, so a player pressing toward one only turns and is not
    // moving.
    if (gameState.moving) return;
    // KEPT-ODDITY: of two vessels beside the player, the higher index is entered.
    for (int i = 0; i < vesselCount; ++i) {
        const Vessel& vessel = vessels[i];
        if (!vessel.active || vessel.room != gameState.room) continue;
        for (const ArrowKey& approach : arrowKeys) {
            if (platform::isKeyDown(approach.scanCode) &&
                vessel.column == gameState.column + approach.dColumn &&
                vessel.row == gameState.row + approach.dRow) {
                gameState.facing = approach.facing;
                gameState.entering = true;
                gameState.targetVessel = i;
                break;
            }
        }
    }
}

void finishEnterVessel() {
    if (!gameState.entering || gameState.stepTimer != enteringFrames) return;
    const int target = gameState.targetVessel;
    // FIXED-FAULT: an entering with no vessel to enter finishes nothing.
    if (target < 0 || target >= vesselCount) return;
    // Kept because the old body is set down here after the player has taken the vessel's cell.
    const std::int32_t oldColumn = gameState.column;
    const std::int32_t oldRow = gameState.row;
    gameState.column = vessels[target].column;
    gameState.row = vessels[target].row;
    gameState.offsetX = 0;
    gameState.offsetY = 0;
    gameState.stepColumn = 0;
    gameState.stepRow = 0;
    gameState.stepTimer = 0;
    gameState.entering = false;
    vessels[target].active = false;
    // Needs the old body number, so it comes before `body` changes. Body 0 entering vessel 1:
    // vessel 1 becomes inactive, vessel 0 appears in the old cell, and body 1 gets 12 frames per
    // step.
    Vessel& leftBehind = vessels[gameState.body];
    leftBehind.active = true;
    leftBehind.room = gameState.room;
    leftBehind.column = oldColumn;
    leftBehind.row = oldRow;
    // The last entry is a placeholder that is not copied: updatePlayerStep divides by
    // framesPerStep.
    static constexpr std::int32_t framesPerStepOfBody[vesselCount] = {12, 12, 6, 8, 0};
    gameState.body = target;
    // KEPT-ODDITY: the maid body keeps the step speed of the body before it.
    if (target != bodyMaid) gameState.framesPerStep = framesPerStepOfBody[target];
}

void drawEnterMark() {
    if (!gameState.entering) return;
    // At timer 5 the mark is 5 * 32 / 10 = 16 pixels out, at 10 a full 32.
    const int d = gameState.stepTimer * 32 / enteringFrames;
    int x = screenCentreX;
    int y = screenCentreY;
    switch (gameState.facing) {
        case facingUp:
            y -= d;
            break;
        case facingRight:
            x += d;
            break;
        case facingDown:
            y += d;
            break;
        case facingLeft:
            x -= d;
            break;
        default:
            break;
    }
    platform::drawCircle(x, y, 10, platform::makeColour(0, 0, 0), true);
}

// The player stays fixed on the screen, so vessels are placed relative to its cell and shifted
// against its step: two columns to the right with offsetX 8 gives anchorX + 2 * cellPixels - 8.
void drawVessels() {
    for (int i = 0; i < vesselCount; ++i) {
        const Vessel& vessel = vessels[i];
        if (!vessel.active || vessel.room != gameState.room) continue;
        platform::drawImage(
            anchorX + cellPixels * (vessel.column - gameState.column) - gameState.offsetX,
            anchorY + cellPixels * (vessel.row - gameState.row) - gameState.offsetY,
                            sheetOfVessel(i)[0]);
    }
}
