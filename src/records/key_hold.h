#pragma once
// How many consecutive frames of play each key has been held, by scan code. A count
// of 1 marks the first frame of a press.

#include <cstdint>

#include "platform/platform.h"

extern std::int32_t keyHoldCounters[256];

void updateKeyHoldCounters();
// Program start: no key held.
void resetKeyHoldGlobals();
