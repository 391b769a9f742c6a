#pragma once
// The clock the window's presents keep: 60 a second (two a game frame, so 30 game frames
// a second), counted from a fixed start so that lateness never adds up.

#include <cstdint>

namespace platform {

constexpr int presentsPerSecond = 60;

class FrameClock {
public:
    // `countsPerSecond`: the unit of the times given (a performance counter's frequency,
    // 1000 for milliseconds).
    explicit FrameClock(std::int64_t countsPerSecond) : perSecond(countsPerSecond) {}
    // When the next present is due, given the time now, and counts it. Far behind (more
    // than a tick late: a stall, a pause, a hidden page, the movie) the clock starts
    // afresh from now rather than rushing to catch up.
    std::int64_t nextTick(std::int64_t now);
    // The next tick starts afresh.
    void restart() { ticks = 0; }

private:
    std::int64_t due() const { return base + ticks * perSecond / presentsPerSecond; }
    std::int64_t perSecond;
    std::int64_t base = 0;
    std::int64_t ticks = 0;
};

}  // namespace platform
