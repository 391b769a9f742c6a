#pragma once
// The map events as read from the level file: where each one fires, the story step
// and window centre it opens the message at, and its group.

#include <cstdint>

inline constexpr int eventCount = 20;

struct EventTable {
    bool eventActive[eventCount];
    std::int32_t eventRoom[eventCount];
    std::int32_t eventColumn[eventCount];
    std::int32_t eventRow[eventCount];
    std::int32_t eventStep[eventCount];
    std::int32_t eventWindowY[eventCount];
    std::int32_t eventGroup[eventCount];

    // Before the first new game: every event armed at room 0, cell (1, 1), step 1.
    EventTable() {
        for (int i = 0; i < eventCount; ++i) {
            eventActive[i] = true;
            eventRoom[i] = 0;
            eventColumn[i] = 1;
            eventRow[i] = 1;
            eventStep[i] = 1;
            eventWindowY[i] = 320;
            eventGroup[i] = 0;
        }
    }
};
