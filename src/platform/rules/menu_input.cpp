/*
 * Maps a key number or a pad button name to one menu meaning, with none for whatever is not
 * listed. Neither function keeps state; for keys, the order of the tests decides which meaning
 * wins when bindings overlap.
 */
#include "platform/rules/menu_input.h"

#include <algorithm>
#include <tuple>

#include "platform/rules/game_actions.h"

namespace platform {
namespace {

// USB usages, as SDL's scancodes number them.
constexpr int enterKey = 40, escapeKey = 41, backspaceKey = 42, spaceKey = 44, rightKey = 79,
              leftKey = 80, downKey = 81, upKey = 82, keypadEnterKey = 88;

bool among(const std::vector<int>& keys, int key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

MenuInput::Meaning menuMeaningOfKey(int key, const KeyBindings& bindings,
                                    const std::vector<int>& pauseKeys) {
    using Meaning = MenuInput::Meaning;
    // Pause keys come first, so Esc or Enter listed among them gives pause rather than back or
    // confirm.
    if (among(pauseKeys, key)) return Meaning::pause;
    if (key == escapeKey || key == backspaceKey) return Meaning::back;
    if (key == enterKey || key == keypadEnterKey || key == spaceKey ||
        among(bindings[actionConfirm], key))
        return Meaning::confirm;
    constexpr std::tuple<int, ActionIndex, Meaning> arrows[] = {
        {upKey, actionUp, Meaning::up},
        {downKey, actionDown, Meaning::down},
        {leftKey, actionLeft, Meaning::left},
        {rightKey, actionRight, Meaning::right}};
    Meaning meaning = Meaning::none;
    // There is no early exit, so the last matching row wins: a key bound to both up and right
    // means right. Keys that confirm have already returned above.
    for (const auto& [arrow, action, arrowMeaning] : arrows) {
        if (key == arrow || among(bindings[action], key)) meaning = arrowMeaning;
    }
    return meaning;
}

MenuInput::Meaning menuMeaningOfPadButton(std::string_view name) {
    using Meaning = MenuInput::Meaning;
    constexpr std::pair<std::string_view, Meaning> meanings[] = {
        {"dpup", Meaning::up},       {"dpdown", Meaning::down}, {"dpleft", Meaning::left},
        {"dpright", Meaning::right}, {"a", Meaning::confirm},   {"b", Meaning::back},
        {"back", Meaning::back},     {"start", Meaning::pause}, {"guide", Meaning::pause}};
    // Names must match exactly, case included; an empty name falls through to none.
    for (const auto& [button, meaning] : meanings) {
        if (name == button) return meaning;
    }
    return Meaning::none;
}

}  // namespace platform
