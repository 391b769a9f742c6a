// Keys, pads and touch of a frame: what the browser reports, turned into the game keys by
// the rules the desktop uses (bindings, taps between frames, the stick's dead zone).
#include "platform/web/frame_input.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "platform/rules/pad_rules.h"
#include "platform/web/browser.h"
#include "platform/web/keys.h"

namespace platform::web {
namespace {

constexpr std::string_view touchPrefix = "Touch:";
constexpr int guideButton = 6;  // as padButtonNamed numbers it

// The browser's standard pad mapping, button by button, as padButtonNamed numbers the
// buttons; 0 for the triggers, which the pad's buttons do not name.
constexpr std::array<int, 17> padButtonOfStandard = {
    1,   // a
    2,   // b
    3,   // x
    4,   // y
    10,  // leftshoulder
    11,  // rightshoulder
    0,   // left trigger
    0,   // right trigger
    5,   // back
    7,   // start
    8,   // leftstick
    9,   // rightstick
    12,  // dpup
    13,  // dpdown
    14,  // dpleft
    15,  // dpright
    6,   // guide
};

bool padHolds(int standardButtons, int button) {
    for (size_t i = 0; i < padButtonOfStandard.size(); ++i) {
        if (padButtonOfStandard[i] == button && ((standardButtons >> i) & 1) != 0) return true;
    }
    return false;
}

// A touch control names its action: "Touch:confirm" -> the action's index + 1, else 0.
int touchNumber(std::string_view code) {
    if (!code.starts_with(touchPrefix)) return 0;
    return gameActionIndex(code.substr(touchPrefix.size())) + 1;
}

// Each action bound to its own touch number.
KeyBindings touchBindings() {
    KeyBindings bindings;
    for (int action = 0; action < gameActionCount; ++action) bindings[action] = {action + 1};
    return bindings;
}

}  // namespace

std::vector<std::string> FrameInput::bind(const std::vector<BindingEntry>& keys,
                                          const std::vector<BindingEntry>& padButtons) {
    std::vector<std::string> problems;
    keyBindings = resolveBindings(keys, keyForName, defaultKeyBindings(), problems);
    pauseKeyNumbers = resolvePauseKeys(keys, keyForName, defaultPauseKeys(), keyBindings, problems);
    padBindings = resolveBindings(padButtons, padButtonNamed, defaultPadBindings(), problems);
    return problems;
}

void FrameInput::pollPads() {
    for (const browser::PadState& pad : browser::pads()) {
        for (size_t i = 0; i < padButtonOfStandard.size(); ++i) {
            if (((pad.buttons >> i) & 1) != 0) padTaps.press(padButtonOfStandard[i]);
        }
    }
}

void FrameInput::read(std::uint8_t keys[256]) {
    const browser::Codes codes = browser::takeCodes();
    std::vector<int> heldKeys, heldTouches;
    for (const std::string& code : codes.held) {
        if (const int touch = touchNumber(code)) heldTouches.push_back(touch);
        if (const int key = keyForCode(code)) heldKeys.push_back(key);
    }
    for (const std::string& code : codes.pressed) {
        touchTaps.press(touchNumber(code));
        const int key = keyForCode(code);
        keyTaps.press(key);
        if (std::find(pauseKeyNumbers.begin(), pauseKeyNumbers.end(), key) != pauseKeyNumbers.end())
            pauseRequested = true;
    }
    const auto among = [](const std::vector<int>& held, int number) {
        return std::find(held.begin(), held.end(), number) != held.end();
    };
    setActionKeys(
        keyBindings, [&](int key) { return among(heldKeys, key) || keyTaps.has(key); }, keys);
    setActionKeys(
        touchBindings(),
        [&](int touch) { return among(heldTouches, touch) || touchTaps.has(touch); }, keys);
    keyTaps.clear();
    touchTaps.clear();

    for (const browser::PadState& pad : browser::pads()) {
        setActionKeys(
            padBindings, [&](int button) { return padHolds(pad.buttons, button); }, keys);
        if (const int arrow = stickArrow(pad.stickX, pad.stickY)) keys[arrow] = 1;
    }
    setActionKeys(
        padBindings, [&](int button) { return padTaps.has(button); }, keys);
    if (padTaps.has(guideButton)) pauseRequested = true;
    padTaps.clear();

    for (size_t key = 0; key < heldOverPause.size(); ++key) {
        if (keys[key] == 0) heldOverPause[key] = 0;
        if (heldOverPause[key] != 0) keys[key] = 0;
    }
}

bool FrameInput::takePauseRequest() {
    return std::exchange(pauseRequested, false);
}

void FrameInput::holdOverPause() {
    std::array<std::uint8_t, 256> held{};
    heldOverPause.fill(0);
    pollPads();
    read(held.data());
    heldOverPause = held;
    pauseRequested = false;
}

std::vector<std::string> FrameInput::padButtonsPressed() {
    std::vector<std::string> names;
    const std::vector<browser::PadState> states = browser::pads();
    menuPadButtons.resize(states.size(), 0);
    for (size_t pad = 0; pad < states.size(); ++pad) {
        const int pressed = states[pad].buttons & ~menuPadButtons[pad];
        menuPadButtons[pad] = states[pad].buttons;
        for (size_t i = 0; i < padButtonOfStandard.size(); ++i) {
            const int button = padButtonOfStandard[i];
            if (((pressed >> i) & 1) != 0 && button > 0)
                names.push_back(padButtonNames()[button - 1]);
        }
    }
    return names;
}

}  // namespace platform::web
