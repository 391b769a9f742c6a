// The game: the command line, the saved settings, the content folder, the real back-end,
// and the main loop until the window is closed.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>

#include "desktop/command_line.h"
#include "desktop/config_folder.h"
#include "desktop/data_folder.h"
#include "desktop/language_choice.h"
#include "desktop/settings.h"
#include "platform/recording/frame_keys.h"
#include "platform/rules/key_script.h"
#include "platform/sdl/backend.h"
#include "shell/scene.h"

namespace {

// Prints what --help, --version or a bad command line asks for; returns the exit status,
// or -1 when the game is to play.
int answerCommandLine(const CommandLine& line) {
    switch (line.action) {
        case CommandLine::Action::help:
            std::fputs(usageText("kobbel").c_str(), stdout);
            return 0;
        case CommandLine::Action::version:
            std::printf("kobbel %s\n", KOBBEL_VERSION);
            return 0;
        case CommandLine::Action::fail:
            std::fprintf(stderr, "kobbel: %s\n%s", line.error.c_str(), usageText("kobbel").c_str());
            return 2;
        case CommandLine::Action::play:
            break;
    }
    return -1;
}

// Moves into the content folder the command line names; false (said on stderr) when it
// holds no game content.
bool useContentFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (holdsGameContent(folder)) std::filesystem::current_path(folder, error);
    if (!holdsGameContent(folder) || error) {
        std::fprintf(stderr, "kobbel: %s holds no game content (neither Image/ nor マップ/)\n",
                     folder.string().c_str());
        return false;
    }
    return true;
}

// What this run uses: the saved settings with the command line's options on top.
platform::DisplayOptions displayOptions(const Settings& saved, const CommandLine& line) {
    platform::DisplayOptions options = saved.display;
    if (line.fullscreen) options.fullscreen = *line.fullscreen;
    if (line.scale) options.scale = *line.scale;
    if (line.mute) options.musicVolume = 0;
    return options;
}

// --replay's key script; nullopt (said on stderr) when it cannot be read or parsed.
std::optional<std::vector<platform::KeyRule>> readReplay(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "kobbel: cannot read key script %s\n", file.c_str());
        return std::nullopt;
    }
    std::string error;
    auto rules = platform::parseKeyScript(in, error);
    if (!rules) std::fprintf(stderr, "kobbel: %s: %s\n", file.c_str(), error.c_str());
    return rules;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine line = parseCommandLine(argc, argv);
    if (const int status = answerCommandLine(line); status >= 0) return status;
    // Key scripts are named from where the game was started, not from its content folder.
    for (auto* file : {&line.recordFile, &line.replayFile}) {
        if (*file) *file = std::filesystem::absolute(**file).string();
    }
    if (line.contentFolder) {
        if (!useContentFolder(*line.contentFolder)) return 2;
    } else {
        enterContentFolder(platform::executableFolder());
    }

    SettingsFile settingsFile(settingsFolder());
    Settings saved = settingsFile.load();
    // The player's own changes are remembered; the command line's options are not.
    auto remember = [&](const platform::DisplayChange& change) {
        saved.display.fullscreen = change.fullscreen;
        saved.display.windowSize = change.windowSize;
        settingsFile.save(saved);
    };
    std::optional<std::vector<platform::KeyRule>> replay;
    if (line.replayFile && !(replay = readReplay(*line.replayFile))) return 2;
    std::ofstream recordFile;
    std::optional<platform::KeyScriptWriter> recorder;
    if (line.recordFile) {
        recordFile.open(*line.recordFile, std::ios::binary | std::ios::trunc);
        if (!recordFile) {
            std::fprintf(stderr, "kobbel: cannot write key script %s\n", line.recordFile->c_str());
            return 2;
        }
        recorder.emplace(recordFile);
    }

    platform::InputOptions input;
    input.bindings = saved.keyBindings;
    if (!settingsFile.path().empty())
        input.padMappingFile =
            (settingsFile.path().parent_path() / "gamecontrollerdb.txt").string();
    // The game reads its keys once a frame: from the replay, if any, and into the record.
    platform::FrameKeys backend(
        platform::makeSdlBackend(displayOptions(saved, line), remember, std::move(input)),
        [&](int frame, std::uint8_t keys[256]) {
            if (replay) {
                const auto scripted = platform::keysOfFrame(*replay, frame);
                std::copy(scripted.begin(), scripted.end(), keys);
            }
            if (recorder) recorder->addFrame(keys);
        });
    platform::installBackend(&backend);
    textLanguage = chooseLanguage(line.language, saved.language);
    startUp();
    while (runMainLoopPass()) {
    }
    shutDownGame();
    if (recorder) recorder->finish();
    settingsFile.save(saved);
    return 0;
}
