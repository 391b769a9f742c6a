#pragma once
// The two pieces of music, loaded once at start-up and kept for the whole run.

extern int openingMusic;
extern int areaMusic;

void loadMusic();
// Starts the sound from its beginning, looped, unless it is already playing.
void playMusicLooped(int sound);
