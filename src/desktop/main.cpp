// The game: the command line, the saved settings, the content folder, the real back-end,
// and the main loop until the window is closed.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "desktop/command_line.h"
#include "desktop/config_folder.h"
#include "desktop/data_folder.h"
#include "desktop/fault_box.h"
#include "desktop/key_script_file.h"
#include "desktop/language_choice.h"
#include "desktop/settings_file.h"
#include "options/options_screen.h"
#include "options/pause.h"
#include "platform/key_filter_backend.h"
#include "platform/path_text.h"
#include "platform/program_arguments.h"
#include "platform/rules/key_script.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/keys.h"
#include "platform/text.h"
#include "records/level_files.h"
#include "shell/scene.h"
#ifdef _WIN32
#include "platform/windows/desktop_machine.h"
#endif

namespace {

#ifdef _WIN32
// A fault that keeps the game from starting, in a box when standard error leads nowhere,
// in the language the command line or Windows asks for (the settings are not read yet).
void showFaultBox(const CommandLine& line, const std::function<std::string(Language)>& textIn) {
    if (!platform::windows::hasStandardError())
        platform::windows::showFaultBox(textIn(chooseLanguage(line.language, std::nullopt)));
}
#endif

// Prints text that --help or --version asks for; on Windows in a box when standard output
// leads nowhere (a window program started from Explorer or a console's prompt).
void answer(const std::string& text) {
#ifdef _WIN32
    if (!platform::windows::hasStandardOutput()) {
        platform::windows::showInformationBox(text);
        return;
    }
#endif
    std::fputs(text.c_str(), stdout);
}

// Prints what --help, --version or a bad command line asks for; returns the exit status,
// or -1 when the game is to play.
int answerCommandLine(const CommandLine& line) {
    switch (line.action) {
        case CommandLine::Action::help:
            answer(usageText("kobbel"));
            return 0;
        case CommandLine::Action::version:
            answer(std::string("kobbel ") + KOBBEL_VERSION + "\n");
            return 0;
        case CommandLine::Action::fail:
            std::fprintf(stderr, "kobbel: %s\n%s", line.error.c_str(), usageText("kobbel").c_str());
#ifdef _WIN32
            showFaultBox(line, [&](Language language) {
                return commandLineFaultBoxText(line.error, language);
            });
#endif
            return 2;
        case CommandLine::Action::play:
            break;
    }
    return -1;
}

// The level files a new game reads, as paths inside the content folder.
std::vector<std::string> levelFilePaths() {
    std::vector<std::string> paths;
    for (const LevelFile& file : levelFiles())
        paths.push_back(platform::contentFilePath(file.gameName));
    return paths;
}

// Moves into the content folder: the one the command line names, else the one found
// beside the program. False (said on stderr in one line) when there is none to play from.
bool enterContentFolder(const CommandLine& line) {
    std::string problem;
    const std::filesystem::path folder =
        chooseContentFolder(pathFromText(line.contentFolder.value_or("")),
                            pathFromText(platform::executableFolder()), problem);
    if (problem.empty()) problem = contentFolderProblem(folder, levelFilePaths());
    std::error_code error;
    if (problem.empty()) std::filesystem::current_path(folder, error);
    if (error) problem = "cannot enter content folder " + pathText(folder) + ": " + error.message();
    if (problem.empty()) return true;
    std::fprintf(stderr, "kobbel: %s\n", problem.c_str());
#ifdef _WIN32
    // A game started from Explorer has no terminal.
    showFaultBox(line, [&](Language language) { return contentFaultBoxText(problem, language); });
#endif
    return false;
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
    std::ifstream in(pathFromText(file), std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "kobbel: cannot read key script %s: %s\n", file.c_str(),
                     std::strerror(errno));
        return std::nullopt;
    }
    std::string error;
    auto rules = platform::parseKeyScript(in, error);
    if (!rules) std::fprintf(stderr, "kobbel: %s: %s\n", file.c_str(), error.c_str());
    return rules;
}

}  // namespace

int main(int argc, char** argv) {
    platform::ProgramArguments arguments(argc, argv);
    CommandLine line = parseCommandLine(arguments.count(), arguments.values());
    if (const int status = answerCommandLine(line); status >= 0) return status;
    // Key scripts are named from where the game was started, not from its content folder.
    for (auto* file : {&line.recordFile, &line.replayFile}) {
        if (*file)
            *file = pathText(std::filesystem::absolute(pathFromText(**file)).lexically_normal());
    }
    if (!enterContentFolder(line)) return 2;
    if (line.recordFile) {
        if (const std::string problem = KeyScriptFile::writeProblem(pathFromText(*line.recordFile));
            !problem.empty()) {
            std::fprintf(stderr, "kobbel: cannot write key script %s: %s\n",
                         line.recordFile->c_str(), problem.c_str());
            return 2;
        }
    }

    SettingsFile settingsFile(settingsFolder());
    Settings saved = settingsFile.load();
    // What this run uses, which the options screen shows and changes.
    Settings current = saved;
    current.display = displayOptions(saved, line);
    // The player's own changes are remembered; the command line's options are not.
    auto remember = [&](const platform::DisplayChange& change) {
        saved.display.fullscreen = current.display.fullscreen = change.fullscreen;
        saved.display.windowSize = current.display.windowSize = change.windowSize;
        settingsFile.save(saved);
    };
    std::optional<std::vector<platform::KeyRule>> replay;
    if (line.replayFile && !(replay = readReplay(*line.replayFile))) return 2;
    // The replay holds until the frame after its last key, and live keys play from there.
    int replayEnd = 0;
    for (const platform::KeyRule& rule : replay.value_or(std::vector<platform::KeyRule>{}))
        replayEnd = std::max(replayEnd, rule.to + 1);
    KeyScriptFile recordFile;
    std::optional<platform::KeyScriptWriter> recorder;

    platform::InputOptions input;
    input.bindings = saved.keyBindings;
    input.padBindings = saved.padBindings;
    input.pauseOnFocusLoss = saved.pauseOnFocusLoss;
    if (!settingsFile.path().empty())
        input.padMappingFile = pathText(settingsFile.path().parent_path() / "gamecontrollerdb.txt");
    auto sdlBackend = platform::makeSdlBackend(current.display, remember, std::move(input));
    platform::WindowBackend& window = *sdlBackend;
    // The game reads its keys once a frame: from the replay, if any, and into the record.
    // A paused frame is not a frame: none is read, replayed or recorded.
    platform::KeyFilterBackend backend(
        std::move(sdlBackend), [&](int frame, std::uint8_t keys[256]) {
            if (replay && frame < replayEnd) {
                const auto scripted = platform::keysOfFrame(*replay, frame);
                std::copy(scripted.begin(), scripted.end(), keys);
            } else if (replay && frame == replayEnd) {
                std::fprintf(stderr,
                             "kobbel: replay %s over at frame %d; the keyboard and pads take "
                             "over\n",
                             line.replayFile->c_str(), frame);
            }
            if (recorder) recorder->addFrame(keys);
        });
    platform::installBackend(&backend);
    // Before the first frame, so that a game that cannot show itself writes nothing.
    if (backend.initialise() != 0) {
#ifdef _WIN32
        // The back-end has said why on stderr, which a player on Windows does not see.
        showFaultBox(line, windowFaultBoxText);
#endif
        return 1;
    }
    if (line.recordFile) {
        if (const std::string problem = recordFile.open(pathFromText(*line.recordFile));
            !problem.empty()) {
            std::fprintf(stderr, "kobbel: cannot write key script %s: %s\n",
                         line.recordFile->c_str(), problem.c_str());
            backend.shutDown();
            return 2;
        }
        recorder.emplace(recordFile.out());
    }
    textLanguage = chooseLanguage(line.language, saved.language);
    OptionsScreen screen(
        current,
        {platform::keyForName, platform::padButtonNamed, platform::defaultKeyBindings(),
         platform::defaultPadBindings(), platform::defaultPauseKeys()},
        textLanguage, chooseLanguage(line.language, std::nullopt));
    Pause pause(window, screen, current, saved,
                [&](const Settings& settings) { settingsFile.save(settings); });
    startUp();
    while (runMainLoopPass()) {
        if (window.takePauseRequest() && !runPause(pause)) break;
    }
    shutDownGame();
    if (recorder && recordFile.whole()) recorder->finish();
    settingsFile.save(saved);
    return 0;
}
