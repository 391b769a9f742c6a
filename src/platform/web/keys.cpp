/*
 * Translates between a key's number, the name the bindings use and the browser's code for it.
 * Letters, digits, F keys and the keypad's 1 to 9 are worked out from their place in a run of
 * numbers; the other keys are looked up in one table. FrameInput resolves bindings by name and
 * reads the keyboard by code, so a key must get the same number both ways or its binding never
 * matches. An unknown name or code gives 0.
 */
#include "platform/web/keys.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace platform::web {
namespace {

// One key of the table: `name` is compared without regard to case, `code` exactly.
struct Key {
    int usage;
    const char* name;
    const char* code;
};

// The first number of each run: A to Z are 4 to 29, then 1 to 9 and 0 are 30 to 39, F1 to F12 are
// 58 to 69, the keypad's 1 to 9 are 89 to 97.
constexpr int usageA = 4, usage1 = 30, usageF1 = 58, usageF11 = 68, usageKeypad1 = 89;

// The keys besides letters, digits and F keys, which are numbered in runs below.
constexpr Key named[] = {
    {40, "Return", "Enter"},
    {41, "Escape", "Escape"},
    {42, "Backspace", "Backspace"},
    {43, "Tab", "Tab"},
    {44, "Space", "Space"},
    {45, "-", "Minus"},
    {46, "=", "Equal"},
    {47, "[", "BracketLeft"},
    {48, "]", "BracketRight"},
    {49, "\\", "Backslash"},
    {51, ";", "Semicolon"},
    {52, "'", "Quote"},
    {53, "`", "Backquote"},
    {54, ",", "Comma"},
    {55, ".", "Period"},
    {56, "/", "Slash"},
    {72, "Pause", "Pause"},
    {73, "Insert", "Insert"},
    {74, "Home", "Home"},
    {75, "PageUp", "PageUp"},
    {76, "Delete", "Delete"},
    {77, "End", "End"},
    {78, "PageDown", "PageDown"},
    {79, "Right", "ArrowRight"},
    {80, "Left", "ArrowLeft"},
    {81, "Down", "ArrowDown"},
    {82, "Up", "ArrowUp"},
    {84, "Keypad /", "NumpadDivide"},
    {85, "Keypad *", "NumpadMultiply"},
    {86, "Keypad -", "NumpadSubtract"},
    {87, "Keypad +", "NumpadAdd"},
    {88, "Keypad Enter", "NumpadEnter"},
    {98, "Keypad 0", "Numpad0"},
    {99, "Keypad .", "NumpadDecimal"},
    {224, "Left Ctrl", "ControlLeft"},
    {225, "Left Shift", "ShiftLeft"},
    {226, "Left Alt", "AltLeft"},
    {228, "Right Ctrl", "ControlRight"},
    {229, "Right Shift", "ShiftRight"},
    {230, "Right Alt", "AltRight"},
};

// Texts of different length are unequal, since `equal` is given both ends. The casts matter
// because tolower is undefined for negative chars.
bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Letters, digits, F1..F12 and the keypad's digits, by their place in their run.
int runKey(std::string_view text, bool isCode) {
    const std::string_view letterPrefix = isCode ? "Key" : "";
    const std::string_view digitPrefix = isCode ? "Digit" : "";
    const std::string_view keypadPrefix = isCode ? "Numpad" : "Keypad ";
    auto rest = [&](std::string_view prefix) -> std::string_view {
        // The text must be longer than the prefix, so an empty answer means no match.
        if (text.size() <= prefix.size() || !sameName(text.substr(0, prefix.size()), prefix))
            return {};
        return text.substr(prefix.size());
    };
    // "KeyC" leaves "C": 4 + 2 = 6, the same as the name "c".
    if (auto letter = rest(letterPrefix); letter.size() == 1 && std::isalpha(letter[0]))
        return usageA + std::toupper(static_cast<unsigned char>(letter[0])) - 'A';
    // 0 comes after 9 in this run: "Digit3" is 32, "Digit0" is 39.
    if (auto digit = rest(digitPrefix); digit.size() == 1 && std::isdigit(digit[0]))
        return digit[0] == '0' ? usage1 + 9 : usage1 + digit[0] - '1';
    // The keypad's 0 is not in the run; it falls through to the table, as 98.
    if (auto pad = rest(keypadPrefix); pad.size() == 1 && pad[0] >= '1' && pad[0] <= '9')
        return usageKeypad1 + pad[0] - '1';
    if (text.size() >= 2 && (text[0] == 'F' || text[0] == 'f')) {
        const std::string number(text.substr(1));
        // Only one or two digits reach stoi, which would throw on other text. "F5" gives 62, "F13"
        // falls out of the range and gives 0.
        if (number.find_first_not_of("0123456789") == std::string::npos && number.size() <= 2) {
            const int n = std::stoi(number);
            if (n >= 1 && n <= 12) return usageF1 + n - 1;
        }
    }
    return 0;
}

}  // namespace

int keyForName(std::string_view name) {
    int key = runKey(name, false);
    for (const Key& entry : named) {
        if (key == 0 && sameName(name, entry.name)) key = entry.usage;
    }
    // F11 cannot be bound by name: -1 sets it apart from an unknown name's 0. keyForCode still
    // answers 68 for it.
    return key == usageF11 ? -1 : key;
}

int keyForCode(std::string_view code) {
    if (const int key = runKey(code, true)) return key;
    for (const Key& entry : named) {
        if (code == entry.code) return entry.usage;
    }
    return 0;
}

// The names given here lead back to the same number through keyForName, except F11's. A number
// without a key gives an empty string.
std::string keyNameOf(int key) {
    if (key >= usageA && key < usageA + 26)
        return std::string(1, static_cast<char>('A' + key - usageA));
    if (key >= usage1 && key < usage1 + 10)
        return std::string(1, key == usage1 + 9 ? '0' : static_cast<char>('1' + key - usage1));
    if (key >= usageF1 && key < usageF1 + 12) return "F" + std::to_string(key - usageF1 + 1);
    if (key >= usageKeypad1 && key < usageKeypad1 + 9)
        return "Keypad " + std::string(1, static_cast<char>('1' + key - usageKeypad1));
    for (const Key& entry : named) {
        if (entry.usage == key) return entry.name;
    }
    return {};
}

KeyBindings defaultKeyBindings() {
    KeyBindings bindings;
    for (int action = 0; action < gameActionCount; ++action)
        bindings[action] = {keyForName(gameActions()[action].defaultKeyName)};
    return bindings;
}

// 19 and 72, the numbers FrameInput compares with those keyForCode gives for the pressed codes.
std::vector<int> defaultPauseKeys() {
    return {keyForName("P"), keyForName("Pause")};
}

}  // namespace platform::web
