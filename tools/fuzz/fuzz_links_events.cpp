// The room links and the events (one fuzzed input cut in two at a marker; a missing
// second part leaves the events good), then a new game and a walk.

#include <cstdint>
#include <memory>
#include <string_view>

#include "content_folder.h"

namespace {
std::unique_ptr<fuzz::ContentFolder> folder;
const std::string links = "マップ/map_connect.csv";
const std::string events = "マップ/event.csv";
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = std::make_unique<fuzz::ContentFolder>(KOBBEL_SOURCE_DIR "/content", false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const auto sections = fuzz::splitSections(
        std::string_view(reinterpret_cast<const char*>(data), size), fuzz::sectionMarker);
    folder->write(links, sections[0]);
    if (sections.size() > 1) folder->write(events, sections[1]);
    fuzz::play(folder->path(), fuzz::walkKeys(), 160);
    folder->write(links, folder->good(links));
    folder->write(events, folder->good(events));
    return 0;
}
