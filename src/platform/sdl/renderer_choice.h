#pragma once
// Which SDL renderer draws the window.

#include <SDL.h>

namespace platform {

// An OpenGL renderer where a graphics device draws it, else SDL's software renderer,
// shown straight through the window system. Null when neither can be made.
SDL_Renderer* createWindowRenderer(SDL_Window* window);

}  // namespace platform
