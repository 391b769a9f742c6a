#pragma once

// Draws every mob of the player's room with its sight cone and mark, and opens the
// found message when a mob has found the player.
void drawMobs();
