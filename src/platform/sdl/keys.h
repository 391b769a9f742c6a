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
// Pad buttons (pads.cpp), numbered from 1 (SDL's number + 1) so that bindings can
// resolve them: the defaults, a button by SDL's name ("a", "dpup"; 0 when unknown, -1
// for Guide, which pauses), and the name of SDL's button number.
KeyBindings defaultPadBindings();
int padButtonForName(std::string_view name);
std::string padButtonName(int sdlButton);

// The keys pressed since they were last read, by SDL's scancode number, 1 for pressed:
// a tap that is over before the frame reads the keys still counts for that frame.
using KeyTaps = std::array<std::uint8_t, 512>;
// Sets the game key of each action whose bound keys include one that is down or was
// tapped, leaving out the keys the window has taken for fullscreen.
void readBoundKeys(const KeyBindings& bindings, const WindowKeys& windowKeys, const KeyTaps& taps,
                   std::uint8_t keys[256]);

}  // namespace platform
