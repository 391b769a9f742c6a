// The game: the command line, the saved settings, the content folder, the real back-end,
// and the main loop until the window is closed.

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/sdl_backend.h"
#include "shell/command_line.h"
#include "shell/data_folder.h"
#include "shell/scene.h"
#include "shell/settings.h"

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

}  // namespace

int main(int argc, char** argv) {
    const CommandLine line = parseCommandLine(argc, argv);
    if (const int status = answerCommandLine(line); status >= 0) return status;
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
    auto backend = platform::makeSdlBackend(displayOptions(saved, line), remember);
    platform::installBackend(backend.get());
    startUp();
    while (runMainLoopPass()) {
    }
    shutDownGame();
    settingsFile.save(saved);
    return 0;
}
