#pragma once
// The game's window: its first size, fullscreen, the keys that switch it, and showing
// the 640 x 480 back buffer scaled into whatever size it has.

#include <SDL.h>

#include "platform/rules/display.h"

namespace platform {

// A resizable, high-DPI-aware window with the game's name and icon, at the saved size
// (or the first-start size when none is saved or it no longer fits), centred.
// `windowedSize` is the size it has whenever it is not fullscreen.
SDL_Window* openGameWindow(const DisplayOptions& options, Size& windowedSize);

// Switches between a window and fullscreen on the desktop's resolution; the pointer
// hides in fullscreen. Returns whether the window is now fullscreen.
bool switchFullscreen(SDL_Window* window, bool fullscreen);
bool isFullscreen(SDL_Window* window);

// Shows the back buffer in the renderer's output (the window), scaled as `mode` asks,
// black around it.
class ScaledView {
public:
    ~ScaledView() { release(); }
    void show(SDL_Renderer* renderer, SDL_Texture* backBuffer, ScaleMode mode);
    void release();

private:
    SDL_Texture* enlarged = nullptr;  // the whole multiple a smooth picture starts from
    int enlargedScale = 0;
};

// Whether the event is a press of a key that switches fullscreen (repeats are not);
// `keys` learns of every key event so that it can hide those keys from the game.
bool takeFullscreenKey(const SDL_Event& event, WindowKeys& keys);

}  // namespace platform
