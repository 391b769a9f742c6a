// The whole game: the input is cut at a marker into the key bytes (one per frame, bits
// Esc, Z, up, down, left, right, repeated) and then every level file in turn; a level
// file with no part of the input is missing. A few hundred frames are played.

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
    const auto sections = fuzz::splitSections(
        std::string_view(reinterpret_cast<const char*>(data), size), fuzz::sectionMarker);
    const auto& files = fuzz::levelFiles();
    for (size_t i = 0; i < files.size(); ++i) {
        if (i + 1 < sections.size())
            folder->write(files[i], sections[i + 1]);
        else
            folder->remove(files[i]);
    }
    fuzz::play(folder->path(), sections[0], 300);
    return 0;
}
