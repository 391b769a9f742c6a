// One room grid file (the first byte picks which) replaced by fuzzed bytes, the other
// level files good; then a new game and a walk through the rooms.

#include <cstdint>
#include <memory>
#include <string_view>

#include "content_folder.h"
#include "records/room_grids.h"

namespace {
std::unique_ptr<fuzz::ContentFolder> folder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = std::make_unique<fuzz::ContentFolder>(KOBBEL_SOURCE_DIR "/content", false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string& name = fuzz::levelFiles()[data[0] % (2 * roomCount)];  // a grid
    folder->write(name, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    fuzz::play(folder->path(), fuzz::walkKeys(), 160);
    folder->write(name, folder->good(name));
    return 0;
}
