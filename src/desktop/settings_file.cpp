/*
 * Loads the settings file and writes it back when settings change. Loading comes first, because a
 * save builds the new text from the bytes and settings that load remembered. Two flags stop saves
 * without stopping the game: one protects a file that could not be understood, the other follows a
 * folder or write failure.
 */
#include "desktop/settings_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "desktop/atomic_file.h"
#include "desktop/config_folder.h"
#include "platform/path_text.h"

SettingsFile::SettingsFile(std::filesystem::path folder) : folder(std::move(folder)) {
    // The parameter hides the member and has been moved from, hence `this->`. An empty folder
    // leaves `file` empty, which load checks.
    if (!this->folder.empty()) file = this->folder / "settings.ini";
}

const Settings& SettingsFile::load() {
    if (file.empty()) {
        writable = false;
        std::fprintf(stderr,
                     "kobbel: neither XDG_CONFIG_HOME nor HOME is set; settings are "
                     "not loaded or saved\n");
        return inFile;
    }
    const std::string unsaved = settingsFolderProblem(folder);
    if (!unsaved.empty()) {
        // Only saving is given up here; an existing file is still read below.
        saveFailed = true;
        std::fprintf(stderr,
                     "kobbel: settings cannot be saved in %s: %s; the game plays on without "
                     "saving them\n",
                     pathText(folder).c_str(), unsaved.c_str());
    }
    std::error_code missing;
    // A file that is simply absent gives the defaults silently and stays writable. An unexplained
    // lookup error goes on to the read, which reports it, unless the folder's problem was already
    // told.
    if (!std::filesystem::exists(file, missing) && (!missing || !unsaved.empty())) return inFile;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    // An empty file marks `bytes` as failed, not `in`, so it still counts as read. A directory is
    // asked about separately because opening one can succeed.
    if (!in || in.bad() || std::filesystem::is_directory(file, missing)) {
        // Whatever the player wrote there must not be lost to a save.
        writable = false;
        std::fprintf(stderr,
                     "kobbel: %s: cannot be read; default settings are used and the file "
                     "is left as it is\n",
                     pathText(file).c_str());
        return inFile;
    }
    text = bytes.str();
    const ParsedSettings parsed = parseSettings(text, pathText(file));
    for (const std::string& problem : parsed.problems)
        std::fprintf(stderr, "kobbel: %s\n", problem.c_str());
    if (!parsed.readable) {
        writable = false;
        std::fprintf(stderr,
                     "kobbel: %s: default settings are used and the file is left as it "
                     "is\n",
                     pathText(file).c_str());
    }
    inFile = parsed.settings;
    return inFile;
}

void SettingsFile::save(const Settings& settings) {
    if (!writable || saveFailed) return;
    const std::string newText = updateSettingsText(text, inFile, settings);
    // Empty text is written even when unchanged, so a first save can create the file.
    if (!text.empty() && newText == text) return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::string failure = error ? error.message() : replaceFileAtomically(file, newText);
    if (!failure.empty()) {
        // Once: the game plays on, and every later save would fail the same way.
        saveFailed = true;
        std::fprintf(stderr, "kobbel: cannot save settings in %s: %s\n", pathText(folder).c_str(),
                     failure.c_str());
        return;
    }
    // Updated only after the replacement succeeded, so the next save compares with what is on
    // disk.
    text = newText;
    inFile = settings;
}
