/*
 * Compares one mob's room and cell with the player's and, on a full match, plays the movie, then
 * moves the player within the room.
 */
#include "world/scripted_movie.h"

#include "platform/platform.h"
#include "records/game_state.h"
#include "records/mob.h"

void checkScriptedMovie() {
    const Mob& maid = mobs[movieMob];
    if (maid.room != gameState.room || maid.cellColumn != gameState.column ||
        maid.cellRow != gameState.row)
        return;
    platform::playMovie(movieFile);
    // Column 6 leads to 9, column 7 to 3.
    gameState.column = gameState.column <= lastLeftColumn ? setDownFromLeft : setDownFromRight;
    gameState.row = setDownRow;
}
