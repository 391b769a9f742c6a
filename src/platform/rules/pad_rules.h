#pragma once
// How a gamepad turns into game keys, without SDL: the left stick's direction, and
// which lines of a controller mapping file (the community gamecontrollerdb.txt format)
// are taken.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The stick's dead zone: a quarter of its travel, as a distance from the centre.
constexpr int stickDeadZone = 8192;

// The arrow key the left stick points at, 0 for none. x and y run from -32768 to 32767,
// y growing downwards. Inside the dead zone (a circle) no arrow; outside it the axis
// pushed further wins, and an exact diagonal gives left or right, as two arrows held
// together on the keyboard do.
int stickArrow(int x, int y);

// The pad's buttons (bit i for padButtonNames()[i]) from those of a pad on the browser's
// standard mapping (bit i for its button i); the triggers, not buttons there, are left out.
std::uint32_t padButtonsOfStandardMapping(std::uint32_t standardButtons);

struct MappingLine {
    enum class Kind { skip, use, bad };
    Kind kind = Kind::skip;
    std::string problem;  // for bad: what is wrong
};

// A line of a mapping file: blank lines, comments and mappings for other platforms are
// skipped; a mapping for this platform (or for none named) is used; anything else is bad.
MappingLine checkMappingLine(std::string_view line, std::string_view thisPlatform = "Linux");

}  // namespace platform
