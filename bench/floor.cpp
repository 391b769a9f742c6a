// The floor of what a window costs: a bare SDL2 program that clears, fills the screen
// and presents 30 times a second, paced with SDL_Delay. It runs the same stretches as
// the game's benchmark run (kobbel-frames) and prints the same figures: its first frame,
// then a "title" and a "play" stretch of frames.
// A larger window or fullscreen shows the same 640 x 480 picture scaled up.
// Usage: kobbel-floor [--title-frames N] [--play-frames N] [--window WxH] [--fullscreen]
//   (150, 300 and a 640x480 window by default)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "measures.h"

namespace {

struct Options {
    int titleFrames = 150;
    int playFrames = 300;
    int width = 640, height = 480;
    bool fullscreen = false;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        bool known = true;
        if (std::strcmp(argv[i], "--fullscreen") == 0) {
            options.fullscreen = true;
            continue;
        } else if (std::strcmp(argv[i], "--title-frames") == 0) {
            options.titleFrames = std::atoi(value);
        } else if (std::strcmp(argv[i], "--play-frames") == 0) {
            options.playFrames = std::atoi(value);
        } else if (std::strcmp(argv[i], "--window") == 0) {
            known = std::sscanf(value, "%dx%d", &options.width, &options.height) == 2;
        } else {
            known = false;
        }
        if (!known) {
            std::fprintf(stderr,
                         "usage: kobbel-floor [--title-frames N] [--play-frames N] [--window WxH] "
                         "[--fullscreen]\n");
            return false;
        }
        ++i;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) return 2;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "kobbel-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow(
        "kobbel-floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
        options.height,
        SDL_WINDOW_SHOWN | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    // SDL's default choice of renderer, as any bare SDL2 program makes it.
    SDL_Renderer* renderer = window == nullptr ? nullptr
                                               : SDL_CreateRenderer(window, -1,
                                                                    SDL_RENDERER_ACCELERATED |
                                                                        SDL_RENDERER_PRESENTVSYNC |
                                                                        SDL_RENDERER_TARGETTEXTURE);
    if (renderer == nullptr && window != nullptr)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        std::fprintf(stderr, "kobbel-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderSetLogicalSize(renderer, 640, 480);
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    std::fprintf(stderr, "kobbel-floor: renderer %s\n", info.name);
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    const int frames = 1 + options.titleFrames + options.playFrames;
    bench::FramePeriods title, play;
    double titleStart = 0, playStart = 0;
    bool quit = false;
    for (int frame = 0; frame < frames && !quit; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) quit = quit || event.type == SDL_QUIT;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 0, 200, 0, 255);
        const SDL_Rect screen{0, 0, 640, 480};
        SDL_RenderFillRect(renderer, &screen);
        SDL_RenderPresent(renderer);
        const double now = bench::clockSeconds(CLOCK_MONOTONIC);
        if (frame == 0) {
            bench::report("first_frame_s", bench::secondsSinceLaunch());
            bench::report("first_frame_cpu_s", bench::processorSeconds());
            titleStart = bench::processorSeconds();
        }
        if (frame <= options.titleFrames) title.shown(frame, now);
        if (frame == options.titleFrames) {
            bench::report("title_cpu_s", bench::processorSeconds() - titleStart);
            bench::report("title_peak_mb", bench::peakResidentMegabytes());
            playStart = bench::processorSeconds();
        }
        if (frame >= options.titleFrames) play.shown(frame - options.titleFrames, now);
        const Uint64 due = start + (frame + 1) * frequency / 30;
        const Uint64 counter = SDL_GetPerformanceCounter();
        if (counter < due) SDL_Delay(static_cast<Uint32>((due - counter) * 1000 / frequency));
    }
    bench::report("play_cpu_s", bench::processorSeconds() - playStart);
    bench::report("play_peak_mb", bench::peakResidentMegabytes());
    title.report("title");
    play.report("play");
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return quit ? 1 : 0;
}
