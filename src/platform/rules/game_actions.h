#pragma once
// The six game actions, the one list the settings file, the key bindings and key scripts
// take their names from.

#include <array>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace platform {

struct GameAction {
    const char* name;               // in the settings file, after "keys_"
    const char* scriptName;         // in key scripts
    const char* defaultKeyName;     // the key it has when the player binds none
    const char* defaultPadButtons;  // the pad buttons it has then, by SDL's names
    int scanCode;                   // the game key it holds down
};
constexpr int gameActionCount = 6;

inline const std::array<GameAction, gameActionCount>& gameActions() {
    static constexpr std::array<GameAction, gameActionCount> actions = {{
        {"up", "up", "Up", "dpup", keyUp},
        {"down", "down", "Down", "dpdown", keyDown},
        {"left", "left", "Left", "dpleft", keyLeft},
        {"right", "right", "Right", "dpright", keyRight},
        {"confirm", "z", "Z", "a, start", keyZ},
        {"new_game", "esc", "Escape", "back", keyEscape},
    }};
    return actions;
}

// The actions' indices in gameActions(), for code that means one of them.
enum ActionIndex : int {
    actionUp = 0,
    actionDown = 1,
    actionLeft = 2,
    actionRight = 3,
    actionConfirm = 4,
    actionNewGame = 5
};
static_assert(gameActionCount == actionNewGame + 1);

// The action's index by its settings name; -1 when there is none.
inline int gameActionIndex(std::string_view name) {
    for (int i = 0; i < gameActionCount; ++i) {
        if (name == gameActions()[i].name) return i;
    }
    return -1;
}

// The pad's buttons in the order SDL's game controller numbers them, by the names the
// settings file and SDL's mapping files use. A back-end maps them to its own numbers.
constexpr int padButtonCount = 21;
const std::array<const char*, padButtonCount>& padButtonNames();
// The button's index in padButtonNames() by its exact name; -1 when there is none.
int padButtonIndex(std::string_view name);
// A pad button bound by its name (any case): its index + 1; 0 for an unknown name, -1 for
// Guide, which pauses.
int padButtonNamed(std::string_view name);
// Each action's pad buttons when the player binds none (index + 1, as padButtonNamed),
// from the actions' list.
std::array<std::vector<int>, gameActionCount> defaultPadBindings();

}  // namespace platform
