/*
 * Runs the pause: begin freezes the window and opens the screen, then step reads inputs, passes
 * them to the screen and draws it again until the player resumes or quits. Two sets of settings
 * are in play: current, which the screen changes, and saved, into which apply copies just the
 * changed parts before they are written out.
 */
#include "options/pause.h"

#include <utility>

#include "story/language.h"

// current has to be the object the screen was built on, since apply reads the player's changes
// from it.
Pause::Pause(platform::WindowBackend& window, OptionsScreen& screen, Settings& current,
             Settings& saved, Save save)
    : window(window), screen(screen), current(current), saved(saved), save(std::move(save)) {}

void Pause::begin() {
    window.setPaused(true);
    screen.open();
}

Pause::State Pause::step() {
    readInputs.clear();
    if (!window.readMenuInput(readInputs)) return State::quit;
    const State state = handle(readInputs);
    if (state == State::paused) window.showAbove(screen.draws());
    return state;
}

Pause::State Pause::handle(const std::vector<platform::MenuInput>& inputs) {
    for (const platform::MenuInput& input : inputs) {
        const ScreenOutcome outcome = screen.handle(input);
        if (outcome.changes != 0) {
            apply(outcome.changes);
            // Taken from the screen, because after a restore the setting may be unset while the
            // screen already holds the language to draw in.
            textLanguage = screen.language();
            save(saved);
        }
        // Inputs that follow a quit or a resume in the same batch are dropped.
        if (outcome.quit) return State::quit;
        if (outcome.resume) {
            window.setPaused(false);
            return State::resumed;
        }
    }
    return State::paused;
}

// Only what the player changed is copied into the kept settings: the rest of what this run
// uses may come from elsewhere (the command line's options) and is not kept.
void Pause::apply(unsigned changes) {
    if (changes & changedMusicVolume) {
        saved.display.musicVolume = current.display.musicVolume;
        window.setMusicVolume(current.display.musicVolume);
    }
    if (changes & changedFullscreen) {
        saved.display.fullscreen = current.display.fullscreen;
        window.setFullscreen(current.display.fullscreen);
    }
    if (changes & changedScale) {
        saved.display.scale = current.display.scale;
        window.setScaleMode(current.display.scale);
    }
    if (changes & changedLanguage) saved.language = current.language;
    // setBindings takes both lists, so a change to one passes the other along.
    if (changes & (changedKeys | changedPad)) {
        saved.keyBindings = current.keyBindings;
        saved.padBindings = current.padBindings;
        window.setBindings(current.keyBindings, current.padBindings);
    }
    if (changes & changedPauseOnFocusLoss) {
        saved.pauseOnFocusLoss = current.pauseOnFocusLoss;
        window.setPauseOnFocusLoss(current.pauseOnFocusLoss);
    }
}

bool runPause(Pause& pause) {
    pause.begin();
    Pause::State state = Pause::State::paused;
    while (state == Pause::State::paused) state = pause.step();
    return state == Pause::State::resumed;
}
