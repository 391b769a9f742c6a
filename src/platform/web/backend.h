#pragma once
// The browser's back-end: the 640 x 480 back buffer is a canvas the page scales, images
// are decoded by the browser, the music plays through Web Audio, the message font comes
// from the page, keys and pads are read once a frame by the desktop's rules, and the
// movie is a video element drawn into the canvas. Calls that block on the desktop (the
// frame's wait, the movie) yield to the browser while they wait.

#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/rules/key_bindings.h"

namespace platform::web {

struct WebOptions {
    std::vector<BindingEntry> bindings;  // the player's key bindings from the page's storage
};

std::unique_ptr<Backend> makeWebBackend(WebOptions options);

// The page's trace mode: one line for <pre id="trace">, then the end (an error, or null).
void sendTraceLine(const std::string& line);
void finishTrace(const char* error);

}  // namespace platform::web
