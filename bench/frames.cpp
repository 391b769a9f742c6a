// The game's side of the benchmark: the real back-end and the game's own main loop, in
// the stretches that the bare program (kobbel-floor) runs too: start-up to the first
// title frame shown, the title, play with a key script, then new games with Esc held.
// Prints "name value" lines (bench/measures.h) for bench/measure.sh.
// Usage: kobbel-frames [--title-frames N] [--keys FILE] [--play-frames N] [--new-games N]
//                      [--window WxH] [--fullscreen]
//   (150, no keys, 300, 30 and a 640x480 window by default; the key script's frame 1 is
//   the title's last)
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "measures.h"
#include "platform/key_filter_backend.h"
#include "platform/sdl/backend.h"
#include "session/trace_lines.h"
#include "shell/scene.h"

namespace {

struct Options {
    int titleFrames = 150;
    int playFrames = 300;
    int newGames = 30;
    const char* keys = nullptr;
    // The same window as the bare program's unless asked otherwise.
    platform::DisplayOptions display{false, {640, 480}};
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        if (std::strcmp(argv[i], "--fullscreen") == 0) {
            options.display.fullscreen = true;
            continue;
        }
        if (std::strcmp(argv[i], "--title-frames") == 0) {
            options.titleFrames = std::atoi(value);
        } else if (std::strcmp(argv[i], "--play-frames") == 0) {
            options.playFrames = std::atoi(value);
        } else if (std::strcmp(argv[i], "--new-games") == 0) {
            options.newGames = std::atoi(value);
        } else if (std::strcmp(argv[i], "--keys") == 0) {
            options.keys = value;
        } else if (std::strcmp(argv[i], "--window") == 0) {
            auto& size = options.display.windowSize;
            if (std::sscanf(value, "%dx%d", &size.width, &size.height) != 2) return false;
        } else {
            return false;
        }
        ++i;
    }
    return true;
}

double now() {
    return bench::clockSeconds(CLOCK_MONOTONIC);
}

// The scripted keys, timing the scene's work (from the screen clear to the present after
// it) and the movie, whose length is no pass's doing.
class TimedKeys final : public platform::KeyFilterBackend {
public:
    using KeyFilterBackend::KeyFilterBackend;
    int clearScreen() override {
        const int result = KeyFilterBackend::clearScreen();
        workStart = now();
        return result;
    }
    int present() override {
        if (workStart >= 0) lastWork = now() - workStart;
        workStart = -1;
        return KeyFilterBackend::present();
    }
    void playMovie(const char* path) override {
        const double start = now(), processorStart = bench::processorSeconds();
        KeyFilterBackend::playMovie(path);
        movieSeconds += now() - start;
        movieProcessorSeconds += bench::processorSeconds() - processorStart;
    }
    double lastWork = 0;
    double movieSeconds = 0;
    double movieProcessorSeconds = 0;

private:
    double workStart = -1;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: kobbel-frames [--title-frames N] [--keys FILE] [--play-frames N] "
                     "[--new-games N] [--window WxH] [--fullscreen]\n");
        return 2;
    }
    std::vector<platform::KeyRule> rules;
    if (options.keys != nullptr) {
        std::ifstream script(options.keys);
        std::string error;
        auto parsed = platform::parseKeyScript(script, error);
        if (!script.is_open() || !parsed) {
            std::fprintf(stderr, "kobbel-frames: %s: %s\n", options.keys, error.c_str());
            return 2;
        }
        rules = std::move(*parsed);
    }
    // Pass 0 is the new game, pass 1 the first title frame; the script's frame f is pass
    // f + titleFrames; Esc is held after play.
    const int T = options.titleFrames, P = options.playFrames;
    const int playEnd = 1 + T + P;
    const int passes = playEnd + 1 + options.newGames;
    auto backend = std::make_unique<TimedKeys>(
        platform::makeSdlBackend(options.display), [&](int pass, std::uint8_t keys[256]) {
            std::fill(keys, keys + 256, 0);
            if (pass > playEnd) {
                keys[platform::keyEscape] = 1;
                return;
            }
            const auto scripted = platform::keysOfFrame(rules, pass - T);
            std::copy(scripted.begin(), scripted.end(), keys);
        });
    TimedKeys& timed = *backend;
    platform::installBackend(backend.get());
    startUp();
    bench::FramePeriods title, play, newGames;
    std::vector<double> newGameWork;
    double processorMark = 0;
    int pass = 0;
    for (; pass < passes; ++pass) {
        const bool newGame = scene == sceneNewGame;
        const double movieBefore = timed.movieSeconds;
        if (!runMainLoopPass()) break;
        const double shown = now();
        const double inMovie = timed.movieSeconds - movieBefore;
        if (pass == 1) {
            bench::report("first_frame_s", bench::secondsSinceLaunch());
            bench::report("first_frame_cpu_s", bench::processorSeconds());
            processorMark = bench::processorSeconds();
        }
        if (pass >= 1 && pass <= 1 + T) title.shown(pass - 1, shown);
        if (pass == 1 + T) {
            bench::report("title_cpu_s", bench::processorSeconds() - processorMark);
            bench::report("title_peak_mb", bench::peakResidentMegabytes());
            processorMark = bench::processorSeconds();
        }
        if (pass >= 1 + T && pass <= playEnd) play.shown(pass - T, shown, inMovie);
        if (pass == playEnd) {
            bench::report("play_cpu_s",
                          bench::processorSeconds() - processorMark - timed.movieProcessorSeconds);
            bench::report("play_peak_mb", bench::peakResidentMegabytes());
            bench::report("movie_s", timed.movieSeconds);
            bench::report("movie_cpu_s", timed.movieProcessorSeconds);
        }
        if (pass >= playEnd) newGames.shown(pass - playEnd, shown);
        if (pass > playEnd && newGame) newGameWork.push_back(timed.lastWork);
    }
    title.report("title");
    play.report("play");
    newGames.report("new_games");
    bench::report("new_game_median_ms", 1000 * bench::percentile(newGameWork, 0.5));
    bench::report("new_game_max_ms", 1000 * bench::percentile(newGameWork, 1.0));
    bench::report("end_peak_mb", bench::peakResidentMegabytes());
    shutDownGame();
    platform::installBackend(nullptr);
    return pass == passes ? 0 : 1;
}
