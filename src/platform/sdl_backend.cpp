// Placeholder until the real SDL back-end lands.
#include "platform/sdl_backend.h"

#include <SDL.h>

namespace platform {

std::unique_ptr<Backend> makeSdlBackend() { return nullptr; }

std::string executableFolder() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return {};
    // SDL hands over memory that the caller must release with SDL_free, so the path is copied out
    // first; when SDL has none, the result is empty.
    std::string folder(base);
    SDL_free(base);
    return folder;
}

bool renderDrawsToPng(const std::vector<DrawOp>&, const std::string&, std::string& error) {
    error = "screenshots are not built yet";
    return false;
}

}  // namespace platform
