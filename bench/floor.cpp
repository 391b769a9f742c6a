// The floor of what a window costs: a bare SDL2 program that clears, fills the screen
// and presents 30 times a second, paced with SDL_Delay, for a given number of frames.
// Usage: kobbel-floor [FRAMES]   (300 by default)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "kobbel-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("kobbel-floor", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 640, 480, SDL_WINDOW_SHOWN);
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
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    std::fprintf(stderr, "kobbel-floor: renderer %s\n", info.name);
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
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
        const Uint64 due = start + (frame + 1) * frequency / 30;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now < due) SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
    }
    const double seconds =
        static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(frequency);
    std::printf("kobbel-floor: %d frames in %.3f s\n", frames, seconds);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
