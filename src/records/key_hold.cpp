#include "records/key_hold.h"

#include <algorithm>
#include <iterator>

std::int32_t keyHoldCounters[256] = {};

void updateKeyHoldCounters() {
    std::uint8_t keys[256];
    platform::readAllKeys(keys);
    for (int i = 0; i < 256; ++i) {
        // FIXED-FAULT: a count held past 2^31 frames wraps instead of overflowing.
        // Held counts run on uncapped: two years of holding a key is harmless.
        keyHoldCounters[i] = keys[i] != 0 ? static_cast<std::int32_t>(
                                                static_cast<std::uint32_t>(keyHoldCounters[i]) + 1)
                                          : 0;
    }
}

void resetKeyHoldGlobals() {
    std::fill(std::begin(keyHoldCounters), std::end(keyHoldCounters), 0);
}
