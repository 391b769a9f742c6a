#pragma once
// The 640 x 480 screen, on which the player stays put and the room moves under it.

inline constexpr int screenCentreX = 320;
inline constexpr int screenCentreY = 240;
inline constexpr int cellPixels = 32;
// Where the player's cell is drawn: its top-left corner, half a cell up and left of the
// screen's centre. Everything else in the room is drawn relative to it.
inline constexpr int anchorX = screenCentreX - cellPixels / 2;  // 304
inline constexpr int anchorY = screenCentreY - cellPixels / 2;  // 224
