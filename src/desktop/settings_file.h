#pragma once
// The player's saved settings file, settings.ini in the config folder: a file that
// cannot be read is never overwritten; a save replaces the file in one rename.

#include <filesystem>
#include <string>

#include "options/settings.h"

// The settings file of one run: loaded at start-up, saved whenever the player changes a
// setting and at exit. Problems go to standard error, each kind of failure once.
class SettingsFile {
public:
    explicit SettingsFile(std::filesystem::path folder);

    const Settings& load();
    // Saves `settings` when they differ from what the file holds.
    void save(const Settings& settings);

    const std::filesystem::path& path() const { return file; }

private:
    std::filesystem::path folder;
    std::filesystem::path file;
    std::string text;      // the file's bytes as last read or written
    Settings inFile;       // what those bytes say
    bool writable = true;  // false when the file exists but could not be read
    bool saveFailed = false;
};
