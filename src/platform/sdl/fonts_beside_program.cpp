// Picking a font file where there is no fontconfig (Windows): the game ships one Japanese
// face, the message font, beside its program, and draws every text in it.

#include <SDL.h>

#include <string>

#include "platform/sdl/fonts.h"

namespace platform {

namespace {

constexpr const char* messageFontFile = "MTLmr3m.ttf";

}  // namespace

FontChoice chooseFont(const std::string&, bool bold) {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return {};
    std::string file = std::string(base) + messageFontFile;
    SDL_free(base);
    if (SDL_RWops* probe = SDL_RWFromFile(file.c_str(), "rb")) {
        SDL_RWclose(probe);
    } else {
        return {};
    }
    // The face has one weight: bold is drawn by the renderer, as fontconfig's choice does.
    return FontChoice{file, 0, bold};
}

}  // namespace platform
