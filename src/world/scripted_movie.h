#pragma once

// When the player's cell meets the passing maid's, plays the movie and sets the player
// down beside where it happened.
void checkScriptedMovie();
