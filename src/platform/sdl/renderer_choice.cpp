#include "platform/sdl/renderer_choice.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace platform {
namespace {

// Whether OpenGL is known before one is started to be drawn by the processor: Mesa told
// to draw in software, or (on Linux) no graphics device at all, as under Xvfb in a
// container. Starting OpenGL only to find that out costs about a sixth of a second and
// tens of megabytes of memory that stay mapped.
bool knownToRasteriseInSoftware() {
    const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (software != nullptr && *software != '\0' && std::string_view(software) != "0") return true;
#ifdef __linux__
    std::error_code error;
    if (std::filesystem::exists("/dev/nvidia0", error)) return false;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return false;
    }
    return true;
#else
    return false;
#endif
}

// Whether an "accelerated" renderer is really OpenGL drawn by the processor (Mesa's
// llvmpipe or softpipe), for the machines where that cannot be known beforehand.
bool rasterisesInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || SDL_strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return false;
    constexpr unsigned int glRenderer = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(getString(glRenderer));
    if (name == nullptr) return false;
    const std::string_view text(name);
    return text.find("llvmpipe") != text.npos || text.find("softpipe") != text.npos ||
           text.find("Software Rasterizer") != text.npos || text.find("swrast") != text.npos;
}

}  // namespace

SDL_Renderer* createWindowRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = nullptr;
    if (!knownToRasteriseInSoftware()) {
        renderer = SDL_CreateRenderer(
            window, -1,
            SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        if (renderer != nullptr && !rasterisesInSoftware(renderer)) return renderer;
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    }
    // OpenGL on the processor costs several times what SDL's own software renderer does,
    // shown straight through the window system rather than through that same OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

Uint32 chooseBackBufferFormat(SDL_Renderer* renderer, SDL_Window* window) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        // A software renderer draws into the window's surface, so asking for it makes none.
        const SDL_Surface* shown = SDL_GetWindowSurface(window);
        if (shown != nullptr && shown->format->format == SDL_PIXELFORMAT_RGB888)
            return SDL_PIXELFORMAT_RGB888;
    }
    return SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace platform
