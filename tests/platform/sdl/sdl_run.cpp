// kobbel-sdl-run: the game on the real SDL back-end for a number of frames, keys from a
// key script, then an orderly shut-down. The machine-fault tests run it with a broken
// machine (no sound device, no fonts) or broken media, in a process of its own.
// usage: kobbel-sdl-run CONTENT_DIR FRAMES KEY_SCRIPT

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/key_filter_backend.h"
#include "platform/sdl/backend.h"
#include "session/trace_lines.h"
#include "shell/scene.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: kobbel-sdl-run CONTENT_DIR FRAMES KEY_SCRIPT\n");
        return 2;
    }
    const int frames = std::atoi(argv[2]);
    std::ifstream script(argv[3]);
    std::string error;
    const auto rules = platform::parseKeyScript(script, error);
    if (!rules) {
        std::fprintf(stderr, "kobbel-sdl-run: %s\n", error.c_str());
        return 2;
    }
    std::filesystem::current_path(argv[1]);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto backend = std::make_unique<platform::KeyFilterBackend>(
        platform::makeSdlBackend(), [&](int frame, std::uint8_t keys[256]) {
            const auto scripted = platform::keysOfFrame(*rules, frame);
            std::copy(scripted.begin(), scripted.end(), keys);
        });
    platform::installBackend(backend.get());
    startUp();
    int ran = 0;
    while (ran < frames && runMainLoopPass()) ++ran;
    shutDownGame();
    platform::installBackend(nullptr);
    std::printf("kobbel-sdl-run: %d frames, scene %d\n", ran, scene);
    return 0;
}
