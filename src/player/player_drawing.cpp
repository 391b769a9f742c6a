#include "player/player_drawing.h"

#include <iterator>

#include "platform/platform.h"
#include "player/body_sheets.h"
#include "records/game_state.h"
#include "records/screen.h"

namespace {

struct BodyLook {
    const int* sheet;
    int walkCycle;       // frames of stepTimer per walk cycle
    int framesPerRow;    // frames each walking row is shown
    int columnOfFacing[5];  // sheet column by facing code 1..4 (index 0 unused)
};

// The sheets order their direction columns differently.
const BodyLook* lookOfBody(int body) {
    static const BodyLook looks[] = {
        {chestSheet, 12, 3, {0, 2, 1, 0, 3}},        // down, right, up, left
        {bottleSheet, 8, 4, {0, 1, 0, 3, 2}},        // right, up, left, down
        {boxSheet, 4, 2, {0, 1, 0, 3, 2}},           // right, up, left, down
        {luxuryChestSheet, 8, 2, {0, 1, 2, 0, 3}},   // down, up, right, left
    };
    if (body < 0 || body >= static_cast<int>(std::size(looks))) return nullptr;
    return &looks[body];
}

}  // namespace

void drawPlayer() {
    const BodyLook* look = lookOfBody(gameState.body);
    // FIXED-FAULT: the maid body (no sheet) and a facing beyond 1..4 draw no player.
    if (look == nullptr || gameState.facing < 1 || gameState.facing > 4) return;
    int cell = look->columnOfFacing[gameState.facing];
    if (gameState.moving) {
        const int phase = gameState.stepTimer % look->walkCycle;
        cell += 4 * (1 + phase / look->framesPerRow);
    }
    platform::drawImage(anchorX, anchorY, look->sheet[cell]);
}
