#pragma once
// The browser's back-end: the 640 x 480 back buffer is a canvas the page scales, images
// are decoded by the browser, the music plays through Web Audio, the message font comes
// from the page, keys, pads and touch are read once a frame by the desktop's rules (a press
// between frames counts), and the movie is a video element drawn into the canvas. Calls that block
// on the desktop (the frame's wait, the movie) yield to the browser while they wait.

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
