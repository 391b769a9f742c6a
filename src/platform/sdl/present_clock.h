#pragma once
// The window's presents kept to the frame clock.

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/rules/frame_clock.h"

namespace platform {

// Waits for the frame clock's ticks on the high-resolution counter, so the game's speed
// does not depend on the display's refresh rate or on vertical sync. Microsecond sleeps
// land within a tenth of a millisecond of the tick: no busy wait.
class PresentClock {
public:
    void waitForTick() {
        const Uint64 frequency = SDL_GetPerformanceFrequency();
        const auto target = static_cast<Uint64>(
            clock.nextTick(static_cast<std::int64_t>(SDL_GetPerformanceCounter())));
        for (Uint64 now = SDL_GetPerformanceCounter(); now < target;
             now = SDL_GetPerformanceCounter())
            std::this_thread::sleep_for(std::chrono::microseconds(
                static_cast<std::int64_t>((target - now) * 1000000 / frequency) + 1));
    }
    void restart() { clock.restart(); }

private:
    FrameClock clock{static_cast<std::int64_t>(SDL_GetPerformanceFrequency())};
};

}  // namespace platform
