#pragma once
// The browser's back-end: the compositor draws each frame into the 640 x 480 picture,
// which goes into a canvas the page scales; images are decoded in the wasm by stb_image,
// text lines come from the text-lines file made at build time by the desktop's
// rasteriser, so the canvas shows the desktop's pixels. The music plays through Web Audio,
// keys, pads and touch are read once a frame by the desktop's rules (a press between frames
// counts), and the movie is a video element drawn into the canvas. The pause shows the
// options screen over the dimmed game, read from keys, pads, touch and the pointer. Nothing blocks:
// the browser's animation frames run the game's passes when the frame clock has them due.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rules/key_bindings.h"
#include "platform/window_backend.h"

namespace platform::web {

struct WebOptions {
    std::vector<BindingEntry> bindings;     // the player's key bindings from the page's storage
    std::vector<BindingEntry> padBindings;  // the player's pad buttons, named as padButtonNamed
    bool fast = false;                      // no frame clock: passes as fast as they run (tests)
};

std::unique_ptr<WindowBackend> makeWebBackend(WebOptions options);
// The page's fullscreen as it is; `changes` counts its changes and refused requests.
struct PageFullscreen {
    bool on = false;
    int changes = 0;
};
PageFullscreen pageFullscreen();
// Runs the game from the browser's animation frames (requestAnimationFrame) on the web
// back-end made last: `pass` (one pass of the game's main loop) each time the frame clock
// has one due, catching up as the desktop does, none while the page is paused, a test
// holds the game or the movie plays; `end` once `pass` answers false or the page closes.
// Returns at once.
void runFromAnimationFrames(std::function<bool()> pass, std::function<void()> end);

// The page's trace mode: one line for <pre id="trace">, then the end (an error, or null).
void sendTraceLine(const std::string& line);
void finishTrace(const char* error);
// What the page's kobbelRecords() answers: the game's records as one JSON line.
void reportRecords(std::function<std::string()> records);

}  // namespace platform::web
