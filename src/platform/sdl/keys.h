#pragma once
// SDL's key numbering turned into the DirectInput keyboard scan codes the game asks
// by. This header names no SDL type, so tests can use it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rules/display.h"
#include "platform/rules/key_bindings.h"

namespace platform {

// The scan code for an SDL scancode number; 0 for a key with none.
int directInputCodeForScancode(int sdlScancode);
// The scan code for a key as SDL names it ("Z", "Escape", "Up"); 0 when unknown.
int directInputCodeForKeyName(const char* sdlKeyName);
// All 256 scan codes from SDL's current keyboard state, 1 for a key that is down.
void readKeyboard(std::uint8_t keys[256]);

// The game's keys as they always were: the arrows, Z and Esc where they sit on a US
// keyboard.
KeyBindings defaultKeyBindings();
// P and the Pause key.
std::vector<int> defaultPauseKeys();
// The name the settings file binds an SDL scancode number by, on the current layout.
std::string keyNameOf(int sdlScancode);
// A key name as SDL writes it ("W", "Up", "Keypad 8") to the key that types it on the
// current keyboard layout (SDL's scancode number); 0 when unknown, -1 for F11, which
// the window keeps for fullscreen.
int keyForName(std::string_view name);
// The keys down now (SDL's scancode numbers) and those the window keeps for fullscreen.
void readHeldKeys(const WindowKeys& windowKeys, std::vector<int>& held, std::vector<int>& kept);

}  // namespace platform
