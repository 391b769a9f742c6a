/*
 * Translates pad button names into numbers. Two numberings meet here: a plain index from 0 into
 * the name table, with -1 for no match, and a binding number, which is the index + 1 so that 0 can
 * mean an unknown name. The default bindings are parsed from text through the same lookup that
 * serves bound names, so both hold binding numbers.
 */
#include "platform/rules/game_actions.h"

#include <cctype>
#include <string>

namespace platform {

// A name's position is its bit in PadState::buttons and, plus one, its number in the bindings, so
// the order must not change on its own.
const std::array<const char*, padButtonCount>& padButtonNames() {
    static constexpr std::array<const char*, padButtonCount> names = {"a",
                                                                      "b",
                                                                      "x",
                                                                      "y",
                                                                      "back",
                                                                      "guide",
                                                                      "start",
                                                                      "leftstick",
                                                                      "rightstick",
                                                                      "leftshoulder",
                                                                      "rightshoulder",
                                                                      "dpup",
                                                                      "dpdown",
                                                                      "dpleft",
                                                                      "dpright",
                                                                      "misc1",
                                                                      "paddle1",
                                                                      "paddle2",
                                                                      "paddle3",
                                                                      "paddle4",
                                                                      "touchpad"};
    return names;
}

int padButtonIndex(std::string_view name) {
    for (int i = 0; i < padButtonCount; ++i) {
        if (name == padButtonNames()[i]) return i;
    }
    return -1;
}

int padButtonNamed(std::string_view name) {
    std::string lower(name);
    // The cast matters: tolower is undefined for a negative char other than EOF.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const int index = padButtonIndex(lower);
    if (index < 0) return 0;
    // "START" has index 6 and gives 7; "Guide" has index 5 but gives -1, so it cannot be taken for
    // a bindable button.
    return lower == "guide" ? -1 : index + 1;
}

std::array<std::vector<int>, gameActionCount> defaultPadBindings() {
    std::array<std::vector<int>, gameActionCount> buttons;
    for (int action = 0; action < gameActionCount; ++action) {
        std::string_view list = gameActions()[action].defaultPadButtons;
        while (!list.empty()) {
            const size_t comma = list.find(',');
            // With no comma left, comma is npos and substr takes the rest of the list.
            std::string_view name = list.substr(0, comma);
            while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
            // "a, start" gives 1 and 7. An unknown name or Guide is passed over without a message.
            if (const int button = padButtonNamed(name); button > 0)
                buttons[action].push_back(button);
            // After the last name this empties the list, which ends the loop.
            list.remove_prefix(comma == std::string_view::npos ? list.size() : comma + 1);
        }
    }
    return buttons;
}

}  // namespace platform
