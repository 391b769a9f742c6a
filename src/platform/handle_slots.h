#pragma once
// Handles are indexes into a table whose released slots are reused, so that a long run
// of loads and releases does not pile up handles.

#include <cstddef>
#include <utility>

namespace platform {

// Stores `value` in the first empty slot from `first` on (or a new one at the end)
// and answers its index. A slot is empty when it tests false.
template <typename Slots, typename Value>
int storeInFreeSlot(Slots& slots, Value&& value, std::size_t first = 0) {
    for (std::size_t i = first; i < slots.size(); ++i) {
        if (!slots[i]) {
            slots[i] = std::forward<Value>(value);
            return static_cast<int>(i);
        }
    }
    slots.push_back(std::forward<Value>(value));
    return static_cast<int>(slots.size() - 1);
}

}  // namespace platform
