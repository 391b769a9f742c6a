#pragma once
// Grid movement: an arrow key starts a step of one cell, carried out over
// framesPerStep frames with a growing pixel offset. The bottle slides on until the
// next cell is blocked.

#include <cstdint>

// A wall chip, a vessel standing in the player's room, or the room's edge.
bool isCellBlocked(std::int32_t column, std::int32_t row);
// The bottle's look-ahead after an arrival: stops the slide if the next cell in the
// facing direction is blocked.
void stopSlideIfBlocked();

void updatePlayerInput();
void updatePlayerStep();
