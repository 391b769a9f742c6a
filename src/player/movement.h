#pragma once
// Grid movement: an arrow key starts a step of one cell, carried out over
// framesPerStep frames with a growing pixel offset. The bottle slides on until the
// next cell is blocked.

#include <cstdint>

// KEPT-ODDITY: with several arrows held, Left beats Right beats Up beats Down.
// The arrow keys in the order they are tested, with the neighbour each one names and the
// facing it gives.
struct ArrowKey {
    int scanCode;
    std::int32_t dColumn, dRow, facing;
};
extern const ArrowKey arrowKeys[4];

// A wall chip, a vessel standing in the player's room, or the room's edge.
bool isCellBlocked(std::int32_t column, std::int32_t row);
// The bottle's look-ahead after an arrival: stops the slide if the next cell in the
// facing direction is blocked.
void stopSlideIfBlocked();

// FIXED-FAULT: a player moved by a link while sliding looks ahead from where it lands.
// So does one moved while stepping, through a chain of links: it never goes into a wall
// or off the grid of the new room; blocked, it stands on the destination.
void settleAfterRoomLink();

void updatePlayerInput();
void updatePlayerStep();
