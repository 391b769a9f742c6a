#pragma once
// Which keyboard keys stand for which game key. The player binds each action to one or
// more keys by name in the settings file; what is not bound, or bound wrongly, keeps
// today's keys. This header names no SDL type: keys are numbers a resolver gives.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rules/game_actions.h"

namespace platform {

// The front-end's pause: bound in the settings as the actions are, but not a game key.
constexpr int pauseAction = gameActionCount;

constexpr const char* pauseDefaultKeyNames = "P, Pause";

// Keyboard keys (resolver numbers) of each action, in gameActions() order.
using KeyBindings = std::array<std::vector<int>, gameActionCount>;

struct BindingEntry {
    int action = 0;        // index in gameActions()
    std::string keyNames;  // "Up, W, Keypad 8": names separated by commas
    std::string label;     // names the entry in messages, e.g. "settings.ini:7: keys_up"
    bool operator==(const BindingEntry&) const = default;
};

// A key's number for its name: positive for a key, 0 for an unknown name, -1 for a key
// the window keeps for itself (fullscreen, pause).
using KeyNameResolver = std::function<int(std::string_view name)>;

// The bindings the entries ask for on top of `defaults`; a later entry for an action
// replaces an earlier one. A bad entry (an unknown or reserved name, no name at all) adds
// one line to `problems` and leaves its action as the entries before it set it. When two
// actions share a key, the later of the written entries gives way: one line, and its
// action goes back to its defaults.
KeyBindings resolveBindings(const std::vector<BindingEntry>& entries,
                            const KeyNameResolver& resolve, const KeyBindings& defaults,
                            std::vector<std::string>& problems);

// The pause's keys: the last pauseAction entry's, else `defaults`. A bad entry, or one
// naming a key an action has, adds one line to `problems` and keeps the defaults; a
// default key an action has is left out.
std::vector<int> resolvePauseKeys(const std::vector<BindingEntry>& entries,
                                  const KeyNameResolver& resolve, const std::vector<int>& defaults,
                                  const KeyBindings& actions, std::vector<std::string>& problems);

// Presses since the last frame, by a back-end's key or button number: a tap that is
// over before the frame reads the keys still counts for that frame.
class Taps {
public:
    void press(int key) {
        if (key >= 0 && key < static_cast<int>(pressed.size())) pressed[key] = 1;
    }
    bool has(int key) const {
        return key >= 0 && key < static_cast<int>(pressed.size()) && pressed[key] != 0;
    }
    void clear() { pressed.fill(0); }

private:
    std::array<std::uint8_t, 512> pressed{};
};

// Sets the game key of each action with a bound key (or button) that `pressed` says is
// down or was tapped; keys the caller leaves out answer false.
void setActionKeys(const KeyBindings& bindings, const std::function<bool(int key)>& pressed,
                   std::uint8_t keys[256]);

// "Up, W" -> {"Up", "W"}: blanks around each name trimmed, empty names dropped.
std::vector<std::string> splitKeyNames(std::string_view list);

}  // namespace platform
