#pragma once
// Where the player's settings live, by the XDG base directory rules.

#include <filesystem>

// $XDG_CONFIG_HOME/kobbel (when set and absolute), else ~/.config/kobbel; empty when
// neither can be told.
std::filesystem::path settingsFolder();
