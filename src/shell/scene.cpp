/*
 * Runs the game as three scenes: a new game resets and loads the records in a single pass, the
 * title waits for Z, and play updates and draws one frame. startUp must come first; then each
 * runMainLoopPass runs one scene, until it returns false and shutDownGame ends the run. A change
 * of scene takes effect on the next pass, because runScene chooses its case once.
 */
#include "shell/scene.h"

#include "mobs/mob_drawing.h"
#include "mobs/mob_loading.h"
#include "mobs/mob_motion.h"
#include "platform/platform.h"
#include "player/body_sheets.h"
#include "player/movement.h"
#include "player/player_drawing.h"
#include "player/vessels.h"
#include "records/csv_table.h"
#include "records/game_state.h"
#include "records/key_hold.h"
#include "records/mob.h"
#include "records/room_grids.h"
#include "shell/music.h"
#include "story/message_window.h"
#include "story/story_script.h"
#include "world/events.h"
#include "world/room_links.h"
#include "world/rooms.h"
#include "world/scripted_movie.h"

std::int32_t scene = sceneNewGame;
int titleImage = -1;

namespace {

void runNewGame() {
    resetGameState();
    loadRoomLinksAndEvents();
    setUpMessageFont();
    loadRoomGrids();
    resetVessels();
    loadMobs();
    playMusicLooped(openingMusic);
    // Needed when the new game is started from play, where the area music is running.
    platform::stopSound(areaMusic);
    scene = sceneTitle;
    // FIXED-FAULT: each new game releases the previous game's title image.
    platform::releaseImage(titleImage);
    titleImage = platform::loadImage("Image/title.png");
}

void runTitle() {
    platform::fillRect(0, 0, 639, 479, platform::makeColour(0, 200, 0));
    platform::drawImage(0, 0, titleImage);
    platform::drawText(200, 200, "PUSH_Z", platform::makeColour(20, 20, 20));
    // Tests whether the key is down, not freshly pressed, so a Z already held leaves the title
    // after one frame.
    if (platform::isKeyDown(platform::keyZ)) {
        scene = scenePlay;
        platform::stopSound(openingMusic);
        playMusicLooped(areaMusic);
    }
}

// The whole frame of play, step by step.
void runPlay() {
    // Comes first so that a key pressed this frame already counts 1 for the steps below.
    updateKeyHoldCounters();
    const StoryOutcome story = updateStory();
    // On any other outcome the player, events and mobs stand still, but the room is still drawn.
    if (story == StoryOutcome::worldMoves) {
        openMessage(triggerEvents());
        updatePlayerInput();
        updatePlayerStep();
        tryEnterVessel();
        finishEnterVessel();
        if (checkRoomLinks()) settleAfterRoomLink();
        updateMobs();
        checkScriptedMovie();
    }
    drawRoom(gameState.room);
    drawEnterMark();
    drawVessels();
    drawPlayer();
    drawMobs();
    // Comes before drawMessageWindow, so that a message opened here can show in this same frame.
    openMessage(foundMessage());
    drawMessageWindow();
    // Left until the end, so the last frame of play is drawn whole before the reset on the next
    // pass.
    if (story == StoryOutcome::newGame) scene = sceneNewGame;
}

void runScene() {
    switch (scene) {
        case sceneNewGame: runNewGame(); break;
        case sceneTitle: runTitle(); break;
        case scenePlay: runPlay(); break;
        default: break;
    }
}

}  // namespace

void resetAllGlobals() {
    scene = sceneNewGame;
    titleImage = -1;
    resetMusicGlobals();
    resetMessageWindowGlobals();
    resetRoomGlobals();
    resetRoomLinkGlobals();
    resetBodySheetGlobals();
    resetMobImageGlobals();
    resetMobCameraGlobals();
    resetGameStateGlobals();
    resetMobGlobals();
    resetRoomGridGlobals();
    resetKeyHoldGlobals();
    resetCsvTableGlobals();
}

void startUp() {
    // Must precede the loading below, since it sets the music handles back to -1.
    resetAllGlobals();
    // KEPT-ODDITY: setWindowed and setDrawTargetToBackBuffer are called but do nothing.
    platform::setWindowed(true);
    platform::initialise();
    platform::setDrawTargetToBackBuffer();
    platform::setTransparentColour(0, 255, 0);
    loadBodySheets();
    loadChipSheet();
    loadMusic();
    scene = sceneNewGame;
}

bool runMainLoopPass() {
    // KEPT-ODDITY: each pass presents twice: once before the scene and once after it.
    if (platform::present() != 0 || platform::pumpMessages() != 0 ||
        platform::clearScreen() != 0)
        return false;
    runScene();
    platform::present();
    // Runs after the scene, so Escape overrides any scene change made in this pass.
    checkResetKey();
    return true;
}

void shutDownGame() { platform::shutDown(); }

void checkResetKey() {
    // While Escape stays down, each pass starts another new game; the title appears only after it
    // is released.
    if (platform::isKeyDown(platform::keyEscape)) scene = sceneNewGame;
}
