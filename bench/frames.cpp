// Times the game's own main loop on the real back-end: start-up, then exactly the given
// number of main-loop passes (one frame each), from the working folder's content.
// Usage: kobbel-frames [FRAMES]   (300 by default; 300 frames should take 10.0 s)
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/sdl_backend.h"
#include "shell/scene.h"

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
    auto backend = platform::makeSdlBackend();
    platform::installBackend(backend.get());
    startUp();
    const auto start = std::chrono::steady_clock::now();
    int ran = 0;
    double slowest = 0;
    int slowestPass = 0;
    int late = 0;  // passes that took over one and a half frames
    auto last = start;
    while (ran < frames && runMainLoopPass()) {
        const auto now = std::chrono::steady_clock::now();
        const double pass = std::chrono::duration<double>(now - last).count();
        if (pass > 1.5 / 30) {
            ++late;
            std::printf("kobbel-frames: pass %d took %.1f ms\n", ran, pass * 1000);
        }
        if (pass > slowest) {
            slowest = pass;
            slowestPass = ran;
        }
        last = now;
        ++ran;
    }
    const double seconds = std::chrono::duration<double>(last - start).count();
    std::printf("kobbel-frames: slowest pass %d took %.1f ms; %d passes over 50 ms\n", slowestPass,
                slowest * 1000, late);
    shutDownGame();
    std::printf("kobbel-frames: %d frames in %.3f s (%.2f frames a second)\n", ran, seconds,
                ran / seconds);
    return ran == frames ? 0 : 1;
}
