#pragma once
// The browser's back-end: the compositor draws each frame into the 640 x 480 picture,
// which goes into a canvas the page scales; images are decoded in the wasm by stb_image,
// text lines come from the text-lines file made at build time by the desktop's
// rasteriser, so the canvas shows the desktop's pixels. The music plays through Web Audio,
// keys, pads and touch are read once a frame by the desktop's rules (a press between frames
// counts), and the movie is a video element drawn into the canvas. Calls that block on the
// desktop (the frame's wait, the movie) yield to the browser while they wait.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/rules/key_bindings.h"

namespace platform::web {

struct WebOptions {
    std::vector<BindingEntry> bindings;     // the player's key bindings from the page's storage
    std::vector<BindingEntry> padBindings;  // the player's pad buttons, named as padButtonNamed
    bool fast = false;  // no wait for the frame clock, only a yield to the page (tests)
};

std::unique_ptr<Backend> makeWebBackend(WebOptions options);

// The page's trace mode: one line for <pre id="trace">, then the end (an error, or null).
void sendTraceLine(const std::string& line);
void finishTrace(const char* error);
// What the page's kobbelRecords() answers: the game's records as one JSON line.
void reportRecords(std::function<std::string()> records);

}  // namespace platform::web
