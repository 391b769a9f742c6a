/*
 * Decides whether a mob has the player in view by comparing cells, not pixels. sightAreaOf picks a
 * table row by kind and heading, and mobSeesPlayer tries its offsets and then the mob's own cell
 * through playerAtOffset. The mob's cell must be up to date first, which placeMob sees to.
 */
#include "mobs/sight.h"

#include "records/game_state.h"
#include "records/mob.h"

namespace {

// [kind][heading], headings down, up, right, left.
constexpr CellOffset soldierSight[4][3] = {
    {{0, 1}, {0, 2}, {0, 3}},
    {{0, -1}, {0, -2}, {0, -3}},
    {{1, 0}, {2, 0}, {3, 0}},
    {{-1, 0}, {-2, 0}, {-3, 0}},
};
constexpr CellOffset maidSight[4][3] = {
    {{1, 0}, {-1, 0}, {0, 1}},
    {{1, 0}, {-1, 0}, {0, -1}},
    {{1, 0}, {0, 1}, {0, -1}},
    {{-1, 0}, {0, 1}, {0, -1}},
};
// dy grows downwards: from cell (4, 2), heading down covers (4, 3), (5, 3), (3, 3), (4, 4) and (4,
// 5).
constexpr CellOffset secondMaidSight[4][5] = {
    {{0, 1}, {1, 1}, {-1, 1}, {0, 2}, {0, 3}},
    {{0, -1}, {1, -1}, {-1, -1}, {0, -2}, {0, -3}},
    {{1, 0}, {1, 1}, {1, -1}, {2, 0}, {3, 0}},
    {{-1, 0}, {-1, 1}, {-1, -1}, {-2, 0}, {-3, 0}},
};

}  // namespace

SightArea sightAreaOf(std::int32_t kind, std::int32_t heading) {
    // FIXED-FAULT: a kind or heading beyond the tables sees only the mob's own cell.
    if (heading < 0 || heading > 3) return {nullptr, 0};
    switch (kind) {
        case mobSoldier: return {soldierSight[heading], 3};
        case mobMaid: return {maidSight[heading], 3};
        case mobSecondMaid: return {secondMaidSight[heading], 5};
        default: return {nullptr, 0};
    }
}

bool playerAtOffset(std::int32_t dx, std::int32_t dy, int mobIndex) {
    const Mob& mob = mobs[mobIndex];
    return mob.cellColumn + dx == gameState.column && mob.cellRow + dy == gameState.row;
}

bool mobSeesPlayer(int mobIndex) {
    const Mob& mob = mobs[mobIndex];
    if (!mob.active) return false;
    const SightArea area = sightAreaOf(mob.kind, mob.heading);
    // An empty area has count 0, so its null cells pointer is never read.
    for (int i = 0; i < area.count; ++i) {
        if (playerAtOffset(area.cells[i].dx, area.cells[i].dy, mobIndex)) return true;
    }
    return playerAtOffset(0, 0, mobIndex);
}
