#pragma once

#include <cstdint>

// The passing maid whose cell starts the movie.
inline constexpr int movieMob = 10;
// After the movie the player stands on this row, on the far side of the room's middle:
// from column lastLeftColumn or less it goes to setDownFromLeft, else to setDownFromRight.
inline constexpr std::int32_t setDownRow = 4;
inline constexpr std::int32_t lastLeftColumn = 6;
inline constexpr std::int32_t setDownFromLeft = 9;
inline constexpr std::int32_t setDownFromRight = 3;
// KEPT-ODDITY: the movie file name ends in a blank.
// The platform drops it when it opens the file.
inline constexpr const char* movieFile = "Image/kobb1.mpg ";

// When the player's cell meets the passing maid's, plays the movie and sets the player
// down beside where it happened.
void checkScriptedMovie();
