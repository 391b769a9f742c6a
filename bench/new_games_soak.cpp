// kobbel-new-games-soak: the real SDL back-end, headless (off-screen video and dummy
// audio unless set otherwise), with Esc down every other frame, so that every second
// frame starts a new game. Resident memory after the hundredth new game and after the
// last must lie within 1 MB.
// usage: kobbel-new-games-soak [NEW_GAMES] [CONTENT_DIR]   (10,000 by default)

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/key_filter_backend.h"
#include "platform/platform.h"
#include "platform/sdl/backend.h"
#include "shell/scene.h"

namespace {

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    // Line by line, so that the figures survive a sanitizer ending the process.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const long newGames = argc > 1 ? std::atol(argv[1]) : 10000;
    std::filesystem::current_path(argc > 2 ? argv[2] : KOBBEL_SOURCE_DIR "/content");
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto backend = std::make_unique<platform::KeyFilterBackend>(
        platform::makeSdlBackend(), [](int frame, std::uint8_t keys[256]) {
            std::fill(keys, keys + 256, 0);
            keys[platform::keyEscape] = frame % 2 == 1 ? 1 : 0;
        });
    platform::installBackend(backend.get());
    const auto started = std::chrono::steady_clock::now();
    startUp();
    long games = 0, afterHundredth = -1;
    while (games < newGames) {
        const bool newGame = scene == sceneNewGame;
        if (!runMainLoopPass()) {
            std::printf("kobbel-new-games-soak: the main loop ended after %ld new games\n", games);
            return 1;
        }
        if (!newGame) continue;
        ++games;
        if (games == 100) afterHundredth = residentKilobytes();
        if (games % 1000 == 0)
            std::printf("kobbel-new-games-soak: %ld new games, %ld kB resident\n", games,
                        residentKilobytes());
    }
    const long last = residentKilobytes();
    shutDownGame();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "kobbel-new-games-soak: %ld new games in %.1f s; resident %ld kB after the 100th, %ld kB "
        "after the last (%+ld kB)\n",
        games, seconds, afterHundredth, last, last - afterHundredth);
    return afterHundredth < 0 || last - afterHundredth <= 1024 ? 0 : 1;
}
