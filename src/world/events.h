#pragma once
// Map events: the first time in a game the player stands on an event's cell, the
// message window opens at the event's story step. Firing disarms the event's whole
// group, so a group fires at most once per game.

#include <cstdint>

class CsvTable;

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
    EventTable();
};

// Reads the event file into the table that still holds the link file; its lines take
// rows 0 onward.
void loadEvents(CsvTable& table);
void triggerEvents();
