#pragma once
// Where the player's settings live, by the XDG base directory rules.

#include <filesystem>
#include <string>

// $XDG_CONFIG_HOME/kobbel (when set and absolute), else ~/.config/kobbel; on Windows
// %APPDATA%\kobbel. Empty when none can be told.
std::filesystem::path settingsFolder();

// Why settings could not be saved in `folder` (it or a folder above it is a file, or it
// cannot be read); empty when the folder is there or can be made.
std::string settingsFolderProblem(const std::filesystem::path& folder);
