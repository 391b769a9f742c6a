#include "desktop/data_folder.h"

#include <cstdio>
#include <string>
#include <system_error>

// The build sets both: the data folder relative to the executable's folder, and the
// absolute one it was configured to install into.
#ifndef KOBBEL_DATA_FROM_BINARY
#define KOBBEL_DATA_FROM_BINARY "../share/kobbel"
#endif
#ifndef KOBBEL_CONFIGURED_DATA_DIR
#define KOBBEL_CONFIGURED_DATA_DIR "/usr/local/share/kobbel"
#endif

namespace fs = std::filesystem;

bool holdsGameContent(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder / "Image", error) ||
           fs::is_directory(folder / u8"マップ", error);
}

std::vector<fs::path> contentFolderCandidates(const fs::path& executableFolder,
                                              const fs::path& configuredFolder) {
    std::vector<fs::path> candidates;
    if (!executableFolder.empty()) {
        candidates.push_back(executableFolder / "content");
        candidates.push_back(executableFolder / ".." / "content");
        candidates.push_back((executableFolder / KOBBEL_DATA_FROM_BINARY).lexically_normal());
    }
    if (!configuredFolder.empty()) candidates.push_back(configuredFolder);
    return candidates;
}

fs::path findContentFolder(const fs::path& workingFolder, const fs::path& executableFolder,
                           const fs::path& configuredFolder) {
    if (holdsGameContent(workingFolder)) return workingFolder;
    for (const auto& candidate : contentFolderCandidates(executableFolder, configuredFolder)) {
        if (holdsGameContent(candidate)) return candidate;
    }
    return {};
}

fs::path configuredDataFolder() {
    return fs::path(KOBBEL_CONFIGURED_DATA_DIR);
}

void enterContentFolder(const fs::path& executableFolder) {
    const fs::path configured = configuredDataFolder();
    const fs::path found = findContentFolder(".", executableFolder, configured);
    if (found == ".") return;
    std::error_code error;
    if (!found.empty()) {
        fs::current_path(found, error);
        if (!error) return;
    }

    std::string looked;
    for (const auto& candidate : contentFolderCandidates(executableFolder, configured)) {
        looked += "\n  " + candidate.string();
    }
    const auto here = fs::current_path(error);
    std::fprintf(stderr, "kobbel: no game content (Image/, マップ/) in %s nor in:%s\n",
                 here.string().c_str(), looked.c_str());
}
