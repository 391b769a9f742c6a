#pragma once
// Where the game's files are. The game opens them by names relative to the working
// folder, so a game started anywhere else first moves into the folder that holds them.

#include <filesystem>
#include <string>
#include <vector>

// Whether `folder` is a whole content folder: it holds both Image/ and マップ/.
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

// Why `folder` cannot be played from, as one line without the program name: it cannot
// be read, it is not a whole content folder, or it lacks one of `levelFiles` (UTF-8
// paths inside it; the first missing one is named). Empty when it can.
std::string contentFolderProblem(const std::filesystem::path& folder,
                                 const std::vector<std::string>& levelFiles);

// The content folder to play from: `named` (--content, relative to the working folder)
// when given, else the one found from `executableFolder`. Empty, with the reason in
// `problem`, when there is none.
std::filesystem::path chooseContentFolder(const std::filesystem::path& named,
                                          const std::filesystem::path& executableFolder,
                                          std::string& problem);

// What a content folder problem ends with when the player can name another folder.
inline constexpr const char* contentOptionAdvice = "; give --content FOLDER";
