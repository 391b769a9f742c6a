#pragma once
// The game's command line, GNU style. Options apply to one run and are never saved.

#include <optional>
#include <string>

#include "platform/rules/display.h"
#include "story/language.h"

struct CommandLine {
    enum class Action { play, help, version, fail };
    Action action = Action::play;
    std::optional<bool> fullscreen;
    std::optional<platform::ScaleMode> scale;
    std::optional<std::string> contentFolder;
    bool mute = false;
    std::optional<std::string> recordFile;  // --record: the keys pressed go there
    std::optional<std::string> replayFile;  // --replay: the keys come from there
    std::optional<Language> language;       // unset: the settings file, else the desktop
    std::string error;                      // for Action::fail: one line, without the program name
};

CommandLine parseCommandLine(int argc, char** argv);

// The text --help prints: usage line, one line per option, where settings live.
std::string usageText(const char* program);
