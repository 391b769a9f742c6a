#pragma once
// The level files a new game reads, so that a front-end can tell a whole content folder
// from one that would start with empty rooms.

#include <string>
#include <vector>

// Paths inside the content folder, UTF-8 with '/' (as platform::contentFilePath gives
// them), in the order the game reads them.
std::vector<std::string> levelFilePaths();
