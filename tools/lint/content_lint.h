#pragma once
// Checks the level data of a content folder as the game reads it, and names every
// problem by file and line.

#include <string>
#include <vector>

struct Finding {
    std::string file;  // UTF-8 path inside the content folder
    int line;          // from 1
    std::string message;
};

// Lints the level files of the current working folder, which must be the content folder
// (the game opens its files relative to it).
std::vector<Finding> lintLevelData();
