/*
 * Holds the player's record and the vessels, with separate resets for program start and for a new
 * game.
 */
#include "records/game_state.h"

GameState gameState;
Vessel vessels[vesselCount];

void resetGameState() {
    gameState.room = 0;
    gameState.column = 3;
    gameState.row = 3;
    gameState.stepColumn = 0;
    gameState.stepRow = 0;
    gameState.facing = facingDown;
    gameState.moving = false;
    gameState.stepTimer = 0;
    gameState.offsetX = 0;
    gameState.offsetY = 0;
    gameState.framesPerStep = 12;
    gameState.entering = false;
    gameState.body = bodyChest;
    gameState.targetVessel = -1;
}

void resetVessels() {
    // Fields run active, column, row, room: the box stands at column 13, row 11 of room 1. The
    // chest is inactive, being the body resetGameState starts the player in.
    vessels[bodyChest] = {false, 13, 13, 0};
    vessels[bodyBottle] = {true, 5, 4, 0};
    vessels[bodyBox] = {true, 13, 11, 1};
    vessels[bodyLuxuryChest] = {true, 4, 5, 5};
    // KEPT-ODDITY: the maid vessel lies off the grid, so it can never be entered.
    vessels[bodyMaid] = {true, -1, -11, 0};
}

void resetGameStateGlobals() {
    // Assigning a fresh GameState also rebuilds its EventTable, so every event is armed again;
    // resetGameState leaves the events alone.
    gameState = GameState{};
    for (Vessel& vessel : vessels) vessel = Vessel{};
}
