#pragma once
// The real back-end over SDL2 (window, renderer, SDL_image, SDL_mixer, SDL_ttf) and
// FFmpeg for the movie. This header names no SDL type.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/recording/recording.h"
#include "platform/rules/display.h"
#include "platform/rules/key_bindings.h"
#include "platform/rules/menu_input.h"

namespace platform {

// Where the keys come from besides the keyboard's defaults.
struct InputOptions {
    std::string padMappingFile;          // a gamecontrollerdb.txt; none when empty or missing
    std::vector<BindingEntry> bindings;  // the player's key bindings, the pause's too
    std::vector<BindingEntry> padBindings;  // the player's pad buttons
    bool pauseOnFocusLoss = true;
};

// What the desktop front-end asks of the window besides the game's calls: the pause, a
// screen drawn above the frozen game, and settings changed while playing.
class DesktopBackend : public Backend {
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

// realTime waits for the 1/60 s clock at each present; asFastAsPossible does not (tests).
enum class Pacing { realTime, asFastAsPossible };

// `changed` hears of the player's own changes to the window (fullscreen, a resize).
std::unique_ptr<DesktopBackend> makeSdlBackend(const DisplayOptions& options = {},
                                               DisplayChanged changed = {}, InputOptions input = {},
                                               Pacing pacing = Pacing::realTime);

// The folder that holds the running executable, with a trailing separator; empty when
// it cannot be told.
std::string executableFolder();

// Draws a recorded frame with the real renderer, off-screen in software, and writes it
// as a PNG, 640 x 480 as the window unless told otherwise. Returns false with a message
// in `error` when the file cannot be written.
bool renderDrawsToPng(const std::vector<DrawOp>& draws, const std::string& path, std::string& error,
                      int width = 640, int height = 480);
// The same picture as 640 x 480 pixels 0xRRGGBB, row by row; empty when no renderer.
std::vector<std::uint32_t> renderDrawsToPixels(const std::vector<DrawOp>& draws);

// Whether any installed face covers Japanese (without one, no text is drawn).
bool japaneseFontInstalled();

}  // namespace platform
