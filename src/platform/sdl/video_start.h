#pragma once
// Starting SDL's video with a reason a player can act on when it fails: no display, a
// display that will not let the game in, a video driver SDL does not have.

#include <string>

namespace platform {

// SDL_Init for video and events. False, with one line in `problem`, when the game has
// no display to show itself on, including when SDL falls back on a driver that shows
// nothing without having been asked for it.
bool startVideo(std::string& problem);

}  // namespace platform
