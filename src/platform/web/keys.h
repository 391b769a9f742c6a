#pragma once
// The browser's keys for the desktop's binding rules: a key is numbered by its USB usage
// (SDL's scancode number, so the numbers mean the same keys as on the desktop), named as
// the settings name it and found by the code the browser's key events carry.

#include <string>
#include <string_view>
#include <vector>

#include "platform/rules/key_bindings.h"

namespace platform::web {

// The key's number for a settings name ("W", "Up", "Keypad 8"), 0 when unknown, -1 for F11,
// which the page keeps for fullscreen.
int keyForName(std::string_view name);
// The key's number for a KeyboardEvent.code ("KeyW", "ArrowUp"), 0 when unknown.
int keyForCode(std::string_view code);
// The settings name of a key's number ("W", "Up"), empty when it has none.
std::string keyNameOf(int key);
// The keys that pause when the player binds none: P and Pause.
std::vector<int> defaultPauseKeys();
// Each action's default key (the arrows, Z and Esc), where it sits on a US keyboard.
KeyBindings defaultKeyBindings();

}  // namespace platform::web
