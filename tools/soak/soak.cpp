// kobbel-soak: many frames of seeded random keys over the real content (a copy of it;
// a made-up castle stands in for level files that are not there yet). Keys are held for
// random spans, Z often, Esc now and then for a new game. Meant for the sanitizer build:
// any report ends the run.
//
// usage: kobbel-soak [FRAMES] [SEED]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

#include "content_folder.h"
#include "platform/platform.h"
#include "session/trace_lines.h"
#include "shell/scene.h"

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::atol(argv[1]) : 1000000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 1;
    // KOBBEL_SOAK_CHIPS=0 leaves the map chip sheet out: the game works out every chip
    // the same, and the headless back-end is spared 864 recorded draws a frame.
    const char* chips = std::getenv("KOBBEL_SOAK_CHIPS");
    const fuzz::ContentFolder content(KOBBEL_SOURCE_DIR "/content",
                                      chips == nullptr || chips[0] != '0');
    for (const auto& name : fuzz::levelFiles()) {
        const auto real = std::filesystem::path(KOBBEL_SOURCE_DIR "/content") /
                          std::filesystem::path(reinterpret_cast<const char8_t*>(name.c_str()));
        if (!std::filesystem::exists(real))
            std::printf("kobbel-soak: %s is not in content/, a made-up one stands in\n",
                        name.c_str());
    }
    std::mt19937 random(seed);
    const auto pick = [&](int below) { return static_cast<int>(random() % below); };
    static constexpr int arrows[] = {platform::keyUp, platform::keyDown, platform::keyLeft,
                                     platform::keyRight};

    const auto started = std::chrono::steady_clock::now();
    TraceSession session(content.path().string(), {});
    std::vector<int> held;
    long heldFor = 0, newGames = 0, playFrames = 0;
    bool wasPlaying = false;
    for (long frame = 0; frame < frames; ++frame) {
        if (heldFor-- <= 0) {
            held.clear();
            heldFor = 1 + pick(40);
            if (pick(3) != 0) held.push_back(arrows[pick(4)]);
            if (pick(8) == 0) held.push_back(arrows[pick(4)]);
            if (pick(3) == 0) held.push_back(platform::keyZ);
            if (pick(400) == 0) held.push_back(platform::keyEscape);
        }
        const int at = static_cast<int>(frame % 1000000000);
        session.setRules({platform::KeyRule{at, at, held}});
        if (!session.runFrame()) {
            std::printf("kobbel-soak: the main loop ended at frame %ld\n", frame);
            return 1;
        }
        const bool playing = scene == scenePlay;
        playFrames += playing ? 1 : 0;
        if (wasPlaying && scene == sceneNewGame) ++newGames;
        wasPlaying = playing;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("kobbel-soak: %ld frames (%ld in play, %ld new games from play) in %.1f s\n",
                frames, playFrames, newGames, seconds);
    return 0;
}
