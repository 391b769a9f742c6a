#pragma once
// The two pieces of music, loaded once at start-up and kept for the whole run.

inline constexpr const char* openingMusicFile = "Music\\PXWSummer_Opening.ogg";
inline constexpr const char* areaMusicFile = "Music\\area1.ogg";

extern int openingMusic;
extern int areaMusic;

void loadMusic();
// Starts the sound from its beginning, looped, unless it is already playing.
void playMusicLooped(int sound);
// Program start: no music loaded yet.
void resetMusicGlobals();
