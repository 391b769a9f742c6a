// The mob roster from fuzzed bytes, the other level files good; then a new game and a
// walk, so that the mobs move, look and are drawn.

#include <cstdint>
#include <memory>
#include <string_view>

#include "content_folder.h"

namespace {
std::unique_ptr<fuzz::ContentFolder> folder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = std::make_unique<fuzz::ContentFolder>(KOBBEL_SOURCE_DIR "/content", false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    folder->write("mobs.csv", std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::play(folder->path(), fuzz::walkKeys(), 160);
    folder->write("mobs.csv", folder->good("mobs.csv"));
    return 0;
}
