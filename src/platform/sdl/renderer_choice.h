#pragma once
// Which SDL renderer draws the window.

#include <SDL.h>

namespace platform {

// An OpenGL renderer where a graphics device draws it, else SDL's software renderer,
// shown straight through the window system. Null when neither can be made.
SDL_Renderer* createWindowRenderer(SDL_Window* window);

// The back buffer's pixel format: in software the window's own when it is 32-bit RGB, so
// that showing the picture is a plain copy of its rows instead of a conversion of each
// pixel; else ARGB.
Uint32 chooseBackBufferFormat(SDL_Renderer* renderer, SDL_Window* window);

}  // namespace platform
