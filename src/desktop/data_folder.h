#pragma once
// Where the game's files are. The game opens them by names relative to the working
// folder, so a game started anywhere else first moves into the folder that holds them.

#include <filesystem>
#include <vector>

// Whether `folder` looks like the game's content (images or level files).
bool holdsGameContent(const std::filesystem::path& folder);

// The folders tried when the working folder holds no content, in order: those that
// travel with the executable (a build tree's content/, an installed tree's share/kobbel,
// wherever that tree was copied), then the data folder the build was configured for.
std::vector<std::filesystem::path> contentFolderCandidates(
    const std::filesystem::path& executableFolder, const std::filesystem::path& configuredFolder);

// The working folder when it holds the content, else the first candidate that does;
// empty when none does.
std::filesystem::path findContentFolder(const std::filesystem::path& workingFolder,
                                        const std::filesystem::path& executableFolder,
                                        const std::filesystem::path& configuredFolder);

// The data folder chosen when the game was configured (for an installed game,
// PREFIX/share/kobbel).
std::filesystem::path configuredDataFolder();

// Moves into the content folder found from `executableFolder`; when there is none, says
// on standard error where it looked and stays, so the game runs on with what it has.
void enterContentFolder(const std::filesystem::path& executableFolder);
