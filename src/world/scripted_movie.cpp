#include "world/scripted_movie.h"

#include "platform/platform.h"
#include "records/game_state.h"
#include "records/mob.h"

namespace {
constexpr int movieMob = 10;
}

void checkScriptedMovie() {
    const Mob& maid = mobs[movieMob];
    if (maid.room != gameState.room || maid.cellColumn != gameState.column ||
        maid.cellRow != gameState.row)
        return;
    // The blank after the extension is part of the stored name; the platform drops it.
    platform::playMovie("Image/kobb1.mpg ");
    gameState.column = gameState.column <= 6 ? 9 : 3;
    gameState.row = 4;
}
