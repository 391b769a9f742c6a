/*
 * Derives each due time from a base and a tick count, rebasing when too late.
 */
#include "platform/rules/frame_clock.h"

namespace platform {

std::int64_t FrameClock::nextTick(std::int64_t now) {
    if (ticks == 0 || now > due() + perSecond / presentsPerSecond) {
        base = now;
        ticks = 0;
    }
    const std::int64_t target = due();
    ++ticks;
    return target;
}

}  // namespace platform
