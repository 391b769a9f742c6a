/*
 * Opens the window at a size that fits the desktop, then keeps the pointer's visibility in step
 * with fullscreen and turns SDL key events into calls on the window keys. Each picture reaches the
 * window through the scaled view, which copies the back buffer directly when the enlargement is a
 * whole number and otherwise may go through an enlarged texture it keeps between frames.
 */
#include "platform/sdl/window.h"

#include <SDL_image.h>

#include "platform/sdl/keys.h"
#include "platform/window_icon.h"

namespace platform {
namespace {

Size usableArea() {
    SDL_Rect area{};
    // When SDL cannot tell the desktop's bounds, the back buffer's own size stands in for them.
    if (SDL_GetDisplayUsableBounds(0, &area) != 0) return {backBufferWidth, backBufferHeight};
    return {area.w, area.h};
}

// The menu's icon, for window systems that take it from the window itself.
void setIcon(SDL_Window* window) {
    SDL_RWops* bytes = SDL_RWFromConstMem(windowIconPng, sizeof windowIconPng);
    // The 1 makes SDL_image close `bytes` itself, even when decoding fails; without an icon the
    // window simply keeps the default one.
    if (SDL_Surface* icon = bytes != nullptr ? IMG_Load_RW(bytes, 1) : nullptr) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

}  // namespace

SDL_Window* openGameWindow(const DisplayOptions& options, Size& windowedSize) {
    const Size area = usableArea();
    Size size = options.windowSize;
    if (size.width < minimumWindowWidth || size.height < minimumWindowHeight ||
        size.width > area.width || size.height > area.height)
        size = firstWindowSize(area);
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow("kobbel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          size.width, size.height, flags);
    if (window == nullptr) return nullptr;
    // Written only once the window exists, so a failed call leaves the caller's size as it was.
    windowedSize = size;
    SDL_SetWindowMinimumSize(window, minimumWindowWidth, minimumWindowHeight);
    setIcon(window);
    SDL_ShowCursor(options.fullscreen ? SDL_DISABLE : SDL_ENABLE);
    return window;
}

bool isFullscreen(SDL_Window* window) {
    // The desktop kind of fullscreen includes this bit, so one test covers both kinds.
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool switchFullscreen(SDL_Window* window, bool fullscreen) {
    SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Asked of the window, not taken from the request, since SDL can fail to switch; the pointer
    // then follows the real state.
    const bool now = isFullscreen(window);
    SDL_ShowCursor(now ? SDL_DISABLE : SDL_ENABLE);
    return now;
}

bool takeFullscreenKey(const SDL_Event& event, WindowKeys& keys) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    return keys.take(event.type == SDL_KEYDOWN,
                     directInputCodeForScancode(event.key.keysym.scancode), alt,
                     event.key.repeat != 0);
}

// The texture belongs to the renderer that made it, so call this before that renderer is
// destroyed. Scale 0 makes the next smooth picture build a new one.
void ScaledView::release() {
    if (enlarged != nullptr) SDL_DestroyTexture(enlarged);
    enlarged = nullptr;
    enlargedScale = 0;
}

void ScaledView::show(SDL_Renderer* renderer, SDL_Texture* backBuffer, ScaleMode mode) {
    Size output;
    SDL_GetRendererOutputSize(renderer, &output.width, &output.height);
    const Rect to = pictureRect(output, mode);
    const SDL_Rect target{to.x, to.y, to.width, to.height};
    if (to.width != output.width || to.height != output.height) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    // 1280 x 960 is twice the back buffer both ways and stays sharp; 1280 x 480 divides evenly
    // too, but as 2 and 1, so it is not whole.
    const bool whole = to.width % backBufferWidth == 0 && to.height % backBufferHeight == 0 &&
                       to.width / backBufferWidth == to.height / backBufferHeight;
    SDL_SetTextureScaleMode(backBuffer, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const int scale = whole ? 1 : smoothPrescale({to.width, to.height});
    if (scale <= 1) {
        SDL_RenderCopy(renderer, backBuffer, nullptr, &target);
        return;
    }
    // Enlarged first by whole pixels, then reduced with filtering: every game pixel ends
    // up the same size, only its edges blended.
    if (enlargedScale != scale) {
        release();
        // In the back buffer's format, so that enlarging it is a plain stretch.
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        SDL_QueryTexture(backBuffer, &format, nullptr, nullptr, nullptr);
        enlarged = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET,
                                     backBufferWidth * scale, backBufferHeight * scale);
        // The scale is still 0 here, so the next frame tries again; this one is filtered straight
        // from the back buffer.
        if (enlarged == nullptr) {
            SDL_RenderCopy(renderer, backBuffer, nullptr, &target);
            return;
        }
        enlargedScale = scale;
        SDL_SetTextureScaleMode(enlarged, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(enlarged, SDL_BLENDMODE_NONE);
    }
    // Undoes the linear mode set above, which would blur the enlargement itself.
    SDL_SetTextureScaleMode(backBuffer, SDL_ScaleModeNearest);
    SDL_SetRenderTarget(renderer, enlarged);
    SDL_RenderCopy(renderer, backBuffer, nullptr, nullptr);
    // The window must be the target again before the enlarged texture is drawn, or it would be
    // copied into itself.
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderCopy(renderer, enlarged, nullptr, &target);
}

}  // namespace platform
