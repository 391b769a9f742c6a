#pragma once
// A request to open the message window at a story step, centred at a height. The world
// and the mobs make them; the story acts on them.

#include <cstdint>

struct MessageRequest {
    std::int32_t step = 0;
    std::int32_t centreY = 0;
};
