#pragma once
// KEPT-ODDITY: walls never block a mob's sight.
// What a mob sees: a fixed pattern of cells by kind and heading, plus its own cell.

#include <cstdint>

struct CellOffset {
    std::int32_t dx;
    std::int32_t dy;
};

// The sight area of a kind and heading; empty for a kind or heading beyond the table.
struct SightArea {
    const CellOffset* cells;
    int count;
};
SightArea sightAreaOf(std::int32_t kind, std::int32_t heading);

bool playerAtOffset(std::int32_t dx, std::int32_t dy, int mobIndex);
bool mobSeesPlayer(int mobIndex);
