#pragma once
// The pause: the options screen over the frozen game until the player resumes. No frame
// of the game runs meanwhile; each change the player makes takes effect in the window and
// is saved at once. Each front-end runs it in its own way: the desktop waits in it, the
// browser steps it once an animation frame.

#include <functional>
#include <vector>

#include "options/options_screen.h"
#include "options/settings.h"
#include "platform/rules/menu_input.h"
#include "platform/window_backend.h"

class Pause {
public:
    using Save = std::function<void(const Settings&)>;
    enum class State { paused, resumed, quit };

    // `current` is what this run uses and the screen changes; `saved` what is kept, into
    // which each change is copied before `save` is called with it.
    Pause(platform::WindowBackend& window, OptionsScreen& screen, Settings& current,
          Settings& saved, Save save);

    // Freezes the game and opens the screen afresh.
    void begin();
    // Reads the presses and pointer events since the last step, acts on them and shows the
    // screen; quit when the player quits or closes the window.
    State step();
    // What `inputs` do to the settings and the window.
    State handle(const std::vector<platform::MenuInput>& inputs);

private:
    void apply(unsigned changes);

    platform::WindowBackend& window;
    OptionsScreen& screen;
    Settings& current;
    Settings& saved;
    Save save;
    std::vector<platform::MenuInput> readInputs;
};

// Runs the pause until the player resumes (true) or quits or closes the window (false).
bool runPause(Pause& pause);
