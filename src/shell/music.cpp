/*
 * Keeps the two sound handles, -1 until loadMusic fills them, and starts a track only when it is
 * not playing.
 */
#include "shell/music.h"

#include "platform/platform.h"

int openingMusic = -1;
int areaMusic = -1;

void loadMusic() {
    openingMusic = platform::loadSound(openingMusicFile);
    areaMusic = platform::loadSound(areaMusicFile);
}

void playMusicLooped(int sound) {
    if (platform::soundState(sound) != 1) platform::playSoundLooped(sound);
}

void resetMusicGlobals() { openingMusic = areaMusic = -1; }
