#pragma once
// The twelve soldiers and maids. Each lives in one room and plays a fixed loop of
// route commands; it only moves, sees and is drawn while the player is in its room.

#include <cstdint>

inline constexpr int mobCount = 12;
inline constexpr int routeCapacity = 28;

// Mob kinds: each has its own sheet, sight area and cone.
inline constexpr std::int32_t mobSoldier = 0;
inline constexpr std::int32_t mobMaid = 1;
inline constexpr std::int32_t mobSecondMaid = 2;
inline constexpr int mobKindCount = 3;

// Heading codes of the mobs (not the player's facing codes).
inline constexpr std::int32_t headingDown = 0;
inline constexpr std::int32_t headingUp = 1;
inline constexpr std::int32_t headingRight = 2;
inline constexpr std::int32_t headingLeft = 3;

// Route commands as mobs.csv writes them. Each walks one cell or waits as long as a walk
// takes; any other number walks on in the current heading (see routeCommandOf).
inline constexpr std::int32_t routeWalkDown = 0;
inline constexpr std::int32_t routeWalkUp = 1;
inline constexpr std::int32_t routeWalkRight = 2;
inline constexpr std::int32_t routeWalkLeft = 3;
inline constexpr std::int32_t routeWait = 4;  // keeps the heading
inline constexpr std::int32_t routeWaitDown = 5;
inline constexpr std::int32_t routeWaitUp = 6;
inline constexpr std::int32_t routeWaitRight = 7;
inline constexpr std::int32_t routeWaitLeft = 8;
inline constexpr int routeCommandCount = 9;

struct Mob {
    std::int32_t x = 0;  // room pixels of the cell the mob stands on
    std::int32_t y = 0;
    std::int32_t room = 0;
    std::int32_t animTick = 0;
    std::int32_t animFrame = 0;
    std::int32_t animRate = 12;
    std::int32_t animFrameCount = 4;
    bool active = false;
    bool noticed = false;
    std::int32_t kind = 1;
    std::int32_t heading = headingDown;
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
    std::int32_t viewX = 0;
    std::int32_t viewY = 0;
    std::int32_t cellColumn = 0;
    std::int32_t cellRow = 0;
    std::int32_t speed = 5;
    float stepRemaining = 150.0f;
    float stepLength = 150.0f;
    std::int32_t waitCounter = 150;
    bool ready = true;
    std::int32_t route[routeCapacity] = {};
    std::int32_t routeIndex = 0;
    std::int32_t routeLength = 19;
    std::int32_t found = 0;
};

extern Mob mobs[mobCount];

// Program start: twelve inactive mobs.
void resetMobGlobals();
