#pragma once
// The real back-end over SDL2 (window, renderer, SDL_image, SDL_mixer, SDL_ttf) and
// FFmpeg for the movie. This header names no SDL type.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "platform/rules/display.h"
#include "platform/window_backend.h"

namespace platform {

// realTime waits for the 1/60 s clock at each present; asFastAsPossible does not (tests).
enum class Pacing { realTime, asFastAsPossible };

// `changed` hears of the player's own changes to the window (fullscreen, a resize).
std::unique_ptr<WindowBackend> makeSdlBackend(const DisplayOptions& options = {},
                                              DisplayChanged changed = {}, InputOptions input = {},
                                              Pacing pacing = Pacing::realTime);

// The folder that holds the running executable, with a trailing separator; empty when
// it cannot be told.
std::string executableFolder();

// Draws a recorded frame with the compositor, as the window shows it, and writes it as a
// PNG, 640 x 480 as the window unless told otherwise. Returns false with a message
// in `error` when the file cannot be written.
bool renderDrawsToPng(const std::vector<DrawOp>& draws, const std::string& path, std::string& error,
                      int width = 640, int height = 480);
// The same picture as 640 x 480 pixels 0xRRGGBB, row by row.
std::vector<std::uint32_t> renderDrawsToPixels(const std::vector<DrawOp>& draws);

// Whether any installed face covers Japanese (without one, no text is drawn).
bool japaneseFontInstalled();

}  // namespace platform
