#pragma once
// Gamepads through SDL's game-controller API: every pad plugged in, at start or later,
// holds game keys down beside the keyboard; a pad pulled out lets go of what it held.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rules/frame_input.h"

namespace platform {

class Pads {
public:
    Pads() = default;
    Pads(const Pads&) = delete;
    Pads& operator=(const Pads&) = delete;
    ~Pads() { stop(); }

    // Starts SDL's game-controller support. Mappings: SDL's own, then the file (a
    // gamecontrollerdb.txt; none when empty or missing), then SDL_GAMECONTROLLERCONFIG,
    // each overriding the one before for the same pad.
    void start(const std::string& mappingFile);
    void stop();
    // Takes or drops pads as they come and go.
    void handle(const SDL_Event& event);
    // Each pad attached now: its buttons held and its left stick.
    std::vector<PadState> states() const;
    int count() const { return static_cast<int>(open.size()); }

private:
    void openNewPads();

    bool started = false;
    std::vector<SDL_GameController*> open;
};

// Reads a mapping file line by line into SDL; each bad line is one line on standard
// error naming the file and the line. Returns how many mappings were taken.
int addMappingFile(const std::string& file);

}  // namespace platform
