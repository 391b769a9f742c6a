#include "platform/sdl/video_start.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace platform {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool isKnownDriver(std::string_view wanted) {
    // The variable may list several, separated by commas; SDL tries each in turn.
    while (!wanted.empty()) {
        const size_t comma = wanted.find(',');
        const std::string_view one = wanted.substr(0, comma);
        for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
            if (one == SDL_GetVideoDriver(i)) return true;
        }
        if (comma == std::string_view::npos) break;
        wanted.remove_prefix(comma + 1);
    }
    return false;
}

std::string knownDrivers() {
    std::string names;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
        names += (i == 0 ? "" : ", ") + std::string(SDL_GetVideoDriver(i));
    return names;
}

#ifndef _WIN32
// Drivers that draw into memory only: chosen on purpose by tests, never for a player.
bool showsNothing(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

const std::string noDisplay =
    "no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set; "
    "start the game from a desktop session";
#endif

}  // namespace

bool startVideo(std::string& problem) {
    const std::string asked = environment("SDL_VIDEODRIVER");
    if (!asked.empty() && !isKnownDriver(asked)) {
        problem = "SDL_VIDEODRIVER=" + asked + " names no video driver this SDL has (it has " +
                  knownDrivers() + "); unset it or pick one of those";
        return false;
    }
#ifdef _WIN32
    // Windows has one video driver and no display to name.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
    problem = std::string("cannot open the window (SDL: ") + SDL_GetError() + ")";
    return false;
#else
    const std::string x11 = environment("DISPLAY");
    const std::string wayland = environment("WAYLAND_DISPLAY");
    // Without either, SDL would end up on a driver that shows nothing.
    if (asked.empty() && x11.empty() && wayland.empty()) {
        problem = noDisplay;
        return false;
    }
    // Only the display's own driver: SDL's others would show nothing, or say why they
    // cannot (Wayland's library does, on stderr) when the display named is X.
    if (asked.empty() && (x11.empty() || wayland.empty()))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, x11.empty() ? "wayland" : "x11");
    // An X server now and then refuses a client that connects just as another leaves, so a
    // refusal is tried again for half a second before it counts.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (attempt > 0) SDL_Delay(100);
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) continue;
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!asked.empty() || (driver != nullptr && !showsNothing(driver))) return true;
        SDL_Quit();
        break;
    }
    if (x11.empty() && wayland.empty()) {
        problem = noDisplay;
        return false;
    }
    const std::string display = x11.empty() ? "WAYLAND_DISPLAY=" + wayland : "DISPLAY=" + x11;
    problem = "cannot connect to the display " + display + " (SDL: " + SDL_GetError() +
              "); check that it is running and lets you in";
    return false;
#endif
}

}  // namespace platform
