/*
 * Gathers presses between frames into tap sets and folds them, with what is held, into the 256
 * game keys when a frame calls read(). Each read spends the taps, while pause requests wait until
 * takePauseRequest(). After a pause, holdOverPause() does a read of its own and keeps the result
 * as a mask, which later reads wear down key by key.
 */
#include "platform/rules/frame_input.h"

#include <algorithm>
#include <utility>

#include "platform/rules/game_actions.h"
#include "platform/rules/pad_rules.h"

namespace platform {
namespace {

const int guideButton = padButtonIndex("guide");

bool among(const std::vector<int>& numbers, int number) {
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

}  // namespace

// The later members read this->numbering because the parameter has been moved from by then;
// numbering must stay declared first.
FrameInput::FrameInput(KeyNumbering numbering)
    : numbering(std::move(numbering)),
      keys(this->numbering.defaultKeys),
      padButtons(defaultPadBindings()),
      pause(this->numbering.defaultPauseKeys) {}

std::vector<std::string> FrameInput::bind(const std::vector<BindingEntry>& keyEntries,
                                          const std::vector<BindingEntry>& padEntries) {
    std::vector<std::string> problems;
    keys = resolveBindings(keyEntries, numbering.keyForName, numbering.defaultKeys, problems);
    // Needs the actions' new keys, since a key an action has cannot pause as well.
    pause = resolvePauseKeys(keyEntries, numbering.keyForName, numbering.defaultPauseKeys, keys,
                             problems);
    padButtons = resolveBindings(padEntries, padButtonNamed, defaultPadBindings(), problems);
    return problems;
}

void FrameInput::pressKey(int key) {
    keyTaps.press(key);
    if (among(pause, key)) pauseRequested = true;
}

void FrameInput::pressPadButton(int button) {
    padTaps.press(button);
    if (button == guideButton) pauseRequested = true;
}

void FrameInput::pressTouch(int action) {
    touchTaps.press(action);
}

void FrameInput::seePads(const std::vector<PadState>& pads) {
    // A pad that is new to the list starts with no buttons seen, so a Guide already held on it
    // counts as a press.
    padsSeen.resize(pads.size(), 0);
    for (size_t pad = 0; pad < pads.size(); ++pad) {
        const std::uint32_t buttons = pads[pad].buttons;
        for (int button = 0; button < padButtonCount; ++button) {
            if (((buttons >> button) & 1) != 0) padTaps.press(button);
        }
        // Held on from the look before, it asked already (or resumed the game).
        if ((((buttons & ~padsSeen[pad]) >> guideButton) & 1) != 0) guideSeen = true;
        padsSeen[pad] = buttons;
    }
}

bool FrameInput::takePauseRequest() {
    return std::exchange(pauseRequested, false);
}

void FrameInput::read(const HeldInput& held, std::uint8_t gameKeys[256]) {
    std::fill(gameKeys, gameKeys + 256, 0);
    setActionKeys(
        keys,
        [&](int key) {
            return (among(held.keys, key) || keyTaps.has(key)) && !among(held.keptKeys, key);
        },
        gameKeys);
    for (int action = 0; action < gameActionCount; ++action) {
        if (among(held.touches, action) || touchTaps.has(action))
            gameKeys[gameActions()[action].scanCode] = 1;
    }
    for (const PadState& pad : held.pads) {
        // Bindings hold a button's index + 1, while the pad's bits and the taps go by the plain
        // index.
        setActionKeys(
            padButtons, [&](int button) { return ((pad.buttons >> (button - 1)) & 1) != 0; },
            gameKeys);
        if (const int arrow = stickArrow(pad.stickX, pad.stickY)) gameKeys[arrow] = 1;
    }
    setActionKeys(
        padButtons, [&](int button) { return padTaps.has(button - 1); }, gameKeys);
    if (std::exchange(guideSeen, false)) pauseRequested = true;
    keyTaps.clear();
    padTaps.clear();
    touchTaps.clear();

    for (size_t key = 0; key < heldOverPause.size(); ++key) {
        // One read with the key up frees it for good, so its next press gets through.
        if (gameKeys[key] == 0) heldOverPause[key] = 0;
        if (heldOverPause[key] != 0) gameKeys[key] = 0;
    }
}

void FrameInput::holdOverPause(const HeldInput& held) {
    // Marks the buttons as seen, so a Guide still held does not ask for the pause again at the
    // next look.
    seePads(held.pads);
    std::array<std::uint8_t, 256> now{};
    // The old mask must go first, or read() would blank the keys it covers and they would be
    // missing from the new one.
    heldOverPause.fill(0);
    read(held, now.data());
    heldOverPause = now;
    // read() may have raised this from a Guide press made during the pause.
    pauseRequested = false;
}

}  // namespace platform
