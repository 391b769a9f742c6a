#pragma once

// Draws the player at the screen centre, by body, facing and walk phase.
void drawPlayer();
