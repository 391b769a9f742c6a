#include "platform/sdl/movie_loader.h"

#include <SDL.h>

#include <cstdio>
#include <vector>

namespace platform {
namespace {

#ifdef _WIN32
constexpr const char* moduleName = "kobbel-movie.dll";
#else
constexpr const char* moduleName = "kobbel-movie.so";
#endif

// Beside the executable, where an installed tree keeps it, else in the build folder one
// or two folders up (the benchmarks, tests and tools live in folders of the build folder).
MovieModule::Play findModule() {
    std::vector<std::string> folders;
    if (char* base = SDL_GetBasePath()) {
        for (const char* relative : {"", KOBBEL_MOVIE_FROM_BINARY "/", "../", "../../"})
            folders.push_back(base + std::string(relative));
        SDL_free(base);
    }
    for (const std::string& folder : folders) {
        void* module = SDL_LoadObject((folder + moduleName).c_str());
        if (module == nullptr) continue;
        // Never unloaded: FFmpeg's libraries stay until the process ends.
        if (auto play = reinterpret_cast<MovieModule::Play>(
                SDL_LoadFunction(module, "kobbelPlayMovieFile")))
            return play;
    }
    std::fprintf(stderr, "kobbel: no %s beside the executable: the movie is left out\n",
                 moduleName);
    return nullptr;
}

// On a thread of its own, which SDL did not start: the error text a folder without the
// module leaves in SDL's per-thread storage is freed only when asked.
MovieModule::Play loadModule() {
    const MovieModule::Play play = findModule();
    SDL_TLSCleanup();
    return play;
}

}  // namespace

MovieModule::~MovieModule() {
    if (loading.valid()) loading.wait();
}

void MovieModule::loadInBackground() {
    if (!loading.valid()) loading = std::async(std::launch::async, loadModule).share();
}

void MovieModule::play(const std::string& file, MovieScreen& screen) {
    loadInBackground();
    if (Play play = loading.get()) play(file.c_str(), &screen);
}

}  // namespace platform
