#pragma once
// SDL's key numbering turned into the DirectInput keyboard scan codes the game asks
// by. This header names no SDL type, so tests can use it.

#include <cstdint>

namespace platform {

// The scan code for an SDL scancode number; 0 for a key with none.
int directInputCodeForScancode(int sdlScancode);
// The scan code for a key as SDL names it ("Z", "Escape", "Up"); 0 when unknown.
int directInputCodeForKeyName(const char* sdlKeyName);
// All 256 scan codes from SDL's current keyboard state, 1 for a key that is down.
void readKeyboard(std::uint8_t keys[256]);

}  // namespace platform
