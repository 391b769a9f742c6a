#pragma once
// Where the player is and what stands in the world around it: the game state (with
// the event table after the player's fields) and the five vessels.

#include <cstdint>

#include "records/event_table.h"

struct GameState {
    std::int32_t room = 0;
    std::int32_t column = 0;
    std::int32_t row = 0;
    std::int32_t stepColumn = 0;  // -1 left, 0, +1 right
    std::int32_t stepRow = 0;     // -1 up, 0, +1 down
    std::int32_t facing = 0;      // 1 up, 2 right, 3 down, 4 left
    bool moving = false;
    std::int32_t stepTimer = 0;  // frames of the step, or of the entering
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
    std::int32_t framesPerStep = 0;
    bool entering = false;
    std::int32_t body = 0;  // 0 chest, 1 bottle, 2 cardboard box, 3 luxury chest, 4 maid
    std::int32_t targetVessel = 0;
    EventTable events;
};

inline constexpr std::int32_t facingUp = 1;
inline constexpr std::int32_t facingRight = 2;
inline constexpr std::int32_t facingDown = 3;
inline constexpr std::int32_t facingLeft = 4;

inline constexpr std::int32_t bodyChest = 0;
inline constexpr std::int32_t bodyBottle = 1;
inline constexpr std::int32_t bodyBox = 2;
inline constexpr std::int32_t bodyLuxuryChest = 3;
inline constexpr std::int32_t bodyMaid = 4;

extern GameState gameState;

struct Vessel {
    bool active = false;
    std::int32_t column = 0;
    std::int32_t row = 0;
    std::int32_t room = 0;
};

// Indexed by the body each vessel gives.
inline constexpr int vesselCount = 5;
extern Vessel vessels[vesselCount];

// New game: the player's fields (the events are read by the world).
void resetGameState();
void resetVessels();

// Program start: the records as they are before the first new game.
void resetGameStateGlobals();
