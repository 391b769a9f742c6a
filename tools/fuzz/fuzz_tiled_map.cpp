// One room's Tiled map from fuzzed bytes through the importer's reader; what it accepts
// is written out as level files.

#include <cstdint>
#include <string_view>
#include <vector>

#include "tiled_project.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    tiled::ProjectParts parts;
    std::vector<tiled::Problem> problems;
    tiled::readRoomMap(std::string_view(reinterpret_cast<const char*>(data), size), 0, "room0.tmj",
                       parts, problems);
    if (problems.empty()) tiled::levelFileBytes(parts.data);
    return 0;
}
