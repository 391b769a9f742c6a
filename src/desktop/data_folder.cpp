/*
 * Finds the folder that holds the game's pictures and levels, and words the reason when there is
 * none. chooseContentFolder takes a named folder as it is, else tries the working folder and then
 * the candidates in order. contentFolderProblem looks closely at a single folder, down to the
 * level files, so faults in a named folder come to light there and not in the choice.
 */
#include "desktop/data_folder.h"

#include <string>
#include <system_error>

#include "platform/path_text.h"

// The build sets both: the data folder relative to the executable's folder, and the
// absolute one it was configured to install into.
#ifndef KOBBEL_DATA_FROM_BINARY
#define KOBBEL_DATA_FROM_BINARY "../share/kobbel"
#endif
#ifndef KOBBEL_CONFIGURED_DATA_DIR
#define KOBBEL_CONFIGURED_DATA_DIR "/usr/local/share/kobbel"
#endif

namespace fs = std::filesystem;

namespace {

const fs::path imageFolder = "Image";
const fs::path levelFolder = u8"マップ";

}  // namespace

// Both folders must be there. The error_code overloads make a missing or unreadable one count as
// absent instead of throwing.
bool holdsGameContent(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder / imageFolder, error) &&
           fs::is_directory(folder / levelFolder, error);
}

// The order is the order of preference. With /opt/k/bin as the executable's folder and the default
// macros, it gives /opt/k/bin/content, /opt/k/bin/../content, /opt/k/share/kobbel (not on
// Windows), then the configured folder. An empty executable folder is skipped, since "content"
// alone would be relative to the working folder.
std::vector<fs::path> contentFolderCandidates(const fs::path& executableFolder,
                                              const fs::path& configuredFolder) {
    std::vector<fs::path> candidates;
    if (!executableFolder.empty()) {
        candidates.push_back(executableFolder / "content");
        candidates.push_back(executableFolder / ".." / "content");
#ifndef _WIN32
        // An installed tree; Windows' game is an unzipped folder, never installed.
        candidates.push_back((executableFolder / KOBBEL_DATA_FROM_BINARY).lexically_normal());
#endif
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
#ifdef _WIN32
    return {};  // the build's install prefix means nothing on the player's machine
#else
    return fs::path(KOBBEL_CONFIGURED_DATA_DIR);
#endif
}

std::string contentFolderProblem(const fs::path& folder,
                                 const std::vector<std::string>& levelFiles) {
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    // A folder that does not exist can set the error too; it is let through here to get its own
    // message below, with the advice.
    if (error && error != std::errc::no_such_file_or_directory)
        return "cannot read content folder " + pathText(folder) + ": " + error.message();
    if (fs::exists(status) && !fs::is_directory(status))
        return "content folder " + pathText(folder) + " is not a folder" + contentOptionAdvice;
    if (!fs::exists(status))
        return "content folder " + pathText(folder) + " does not exist" + contentOptionAdvice;
    for (const fs::path& part : {imageFolder, levelFolder}) {
        const fs::file_status partStatus = fs::status(folder / part, error);
        if (error && error != std::errc::no_such_file_or_directory)
            return "cannot read content folder " + pathText(folder) + ": " + error.message();
        if (!fs::is_directory(partStatus))
            return pathText(folder) + " holds no game content (it needs both Image/ and " +
                   pathText(levelFolder) + "/)" + contentOptionAdvice;
    }
    for (const std::string& file : levelFiles) {
        // Level file names are relative to the content folder. The error is not looked at: a file
        // that cannot be examined is reported as missing too.
        if (!fs::is_regular_file(folder / pathFromText(file), error))
            return pathText(folder) + ": level file " + file +
                   " is missing; the content is incomplete, reinstall or copy it again";
    }
    return {};
}

fs::path chooseContentFolder(const fs::path& named, const fs::path& executableFolder,
                             std::string& problem) {
    std::error_code error;
    const fs::path here = fs::current_path(error);
    // Made absolute but not checked: even a folder that does not exist is returned, with the
    // problem left untouched.
    if (!named.empty()) return fs::absolute(named, error);
    const fs::path found = findContentFolder(here, executableFolder, configuredDataFolder());
    if (!found.empty()) return found;
    problem = "no game content (Image/ and " + pathText(levelFolder) + "/) in the working folder " +
              pathText(here) + " nor in";
    // The same list the search went through, so the message names the places in the order they
    // were tried.
    const auto candidates = contentFolderCandidates(executableFolder, configuredDataFolder());
    for (size_t i = 0; i < candidates.size(); ++i)
        problem += (i == 0 ? " " : ", ") + pathText(candidates[i]);
    problem += contentOptionAdvice;
    return {};
}
