#pragma once
// What a front-end asks of a back-end with a window, besides the game's calls: the pause,
// a screen drawn above the frozen game, and settings changed while playing.

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/draw_list.h"
#include "platform/rules/display.h"
#include "platform/rules/key_bindings.h"
#include "platform/rules/menu_input.h"

namespace platform {

// Where the keys come from besides the keyboard's defaults.
struct InputOptions {
    std::string padMappingFile;             // a gamecontrollerdb.txt; none when empty or missing
    std::vector<BindingEntry> bindings;     // the player's key bindings, the pause's too
    std::vector<BindingEntry> padBindings;  // the player's pad buttons
    bool pauseOnFocusLoss = true;
};

// The calls of a back-end that shows the game in a window of its own.
class WindowBackend : public Backend {
public:
    // Whether a pause was asked for since the last call: a pause key, the pad's Guide
    // button, or the window losing the focus or being minimised (unless told not to).
    virtual bool takePauseRequest() = 0;
    // Pauses the sounds, or lets them go on; after a pause, keys and buttons still held
    // reach the game only once they are let go.
    virtual void setPaused(bool paused) = 0;
    // Adds the presses and pointer events since the last call; false once the window is
    // closed. In the background it waits for an event.
    virtual bool readMenuInput(std::vector<MenuInput>& inputs) = 0;
    // Shows the last frame of the game dimmed with `draws` above it, scaled as the game,
    // at the game's pace.
    virtual void showAbove(const std::vector<DrawOp>& draws) = 0;

    virtual void setMusicVolume(int volume) = 0;
    virtual void setFullscreen(bool fullscreen) = 0;
    virtual void setScaleMode(ScaleMode mode) = 0;
    virtual void setBindings(const std::vector<BindingEntry>& keys,
                             const std::vector<BindingEntry>& padButtons) = 0;
    virtual void setPauseOnFocusLoss(bool pause) = 0;
};

}  // namespace platform
