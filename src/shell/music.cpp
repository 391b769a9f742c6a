#include "shell/music.h"

#include "platform/platform.h"

int openingMusic = -1;
int areaMusic = -1;

void loadMusic() {
    openingMusic = platform::loadSound("Music\\PXWSummer_Opening.ogg");
    areaMusic = platform::loadSound("Music\\area1.ogg");
}

void playMusicLooped(int sound) {
    if (platform::soundState(sound) != 1) platform::playSoundLooped(sound);
}
