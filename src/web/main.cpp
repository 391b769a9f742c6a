// The game in the browser: the page hands over the player's stored settings text as a
// file, read as the desktop reads its settings file, and the game runs on the web
// back-end, a pass of its main loop at a time from the browser's animation frames, until
// the page goes. With --trace it plays a key script on the headless back-end instead, as
// kobbel-trace does, and hands the page each line.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "options/settings.h"
#include "platform/key_filter_backend.h"
#include "platform/rules/key_script.h"
#include "platform/web/backend.h"
#include "platform/web/page_settings.h"
#include "session/trace_lines.h"
#include "shell/scene.h"

namespace {

constexpr const char* contentFolder = "/content";

struct Arguments {
    std::optional<Language> language;  // the trace's
    std::string browserLanguages;      // navigator.languages as LANGUAGE lists them: "de:ja"
    std::string settingsFile;          // the stored settings text, in the page's file system
    std::string traceKeys;             // a key script in the page's file system
    long traceFrames = 0;
    bool traceDraws = false;
    std::string replayKeys;  // a key script the game plays instead of the keyboard
    bool fast = false;       // no frame clock (tests)
};

Arguments readArguments(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--language") {
            arguments.language = languageNamed(value);
        } else if (name == "--browser-languages") {
            arguments.browserLanguages = value;
        } else if (name == "--settings") {
            arguments.settingsFile = value;
        } else if (name == "--trace") {
            arguments.traceKeys = value;
        } else if (name == "--frames") {
            arguments.traceFrames = std::strtol(value.c_str(), nullptr, 10);
        } else if (name == "--draws") {
            arguments.traceDraws = value == "1";
        } else if (name == "--replay") {
            arguments.replayKeys = value;
        } else if (name == "--fast") {
            arguments.fast = value == "1";
        }
    }
    return arguments;
}

// The lines kobbel-trace prints for the same script and frames.
int runTrace(const Arguments& arguments) {
    std::ifstream script(arguments.traceKeys, std::ios::binary);
    std::string error = "cannot read key script";
    std::optional<std::vector<platform::KeyRule>> rules;
    if (script) rules = platform::parseKeyScript(script, error);
    if (!rules) {
        platform::web::finishTrace(error.c_str());
        return 2;
    }
    // Japanese unless asked, as kobbel-trace.
    TraceSession session(contentFolder, std::move(*rules),
                         arguments.language.value_or(Language::japanese));
    for (long frame = 0; frame < arguments.traceFrames; ++frame) {
        session.runFrame();
        platform::web::sendTraceLine(printedLine(traceLine(session, arguments.traceDraws)));
    }
    platform::web::finishTrace(nullptr);
    return 0;
}

// What the page shows and does of the settings: its dialog's values, the music volume,
// the scaling, and the language its words follow.
std::string settingsForPage(const Settings& settings) {
    nlohmann::ordered_json keys = nlohmann::ordered_json::object(),
                           pads = nlohmann::ordered_json::object();
    for (int action = 0; action < platform::gameActionCount; ++action) {
        const char* name = platform::gameActions()[action].name;
        if (const std::string names = boundNames(settings.keyBindings, action); !names.empty())
            keys[name] = names;
        if (const std::string names = boundNames(settings.padBindings, action); !names.empty())
            pads[name] = names;
    }
    return nlohmann::ordered_json{
        {"volume", settings.display.musicVolume},
        {"scale", platform::scaleModeName(settings.display.scale)},
        {"language", settings.language ? languageName(*settings.language) : ""},
        {"keys", keys},
        {"pads", pads},
        {"gameLanguage", languageName(textLanguage)}}
        .dump();
}

}  // namespace

int main(int argc, char** argv) {
    const Arguments arguments = readArguments(argc, argv);
    if (!arguments.traceKeys.empty()) return runTrace(arguments);

    std::ifstream stored(arguments.settingsFile, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(stored)),
                           std::istreambuf_iterator<char>());
    const ParsedSettings parsed = parseSettings(text, "settings");
    for (const std::string& problem : parsed.problems)
        std::fprintf(stderr, "kobbel: %s\n", problem.c_str());
    if (!parsed.readable) platform::web::storedSettingsUnreadable();
    const Settings& settings = parsed.settings;
    // The player's setting, else the browser's languages, else the game's own texts.
    textLanguage = settings.language.value_or(
        preferredLanguage(arguments.browserLanguages).value_or(Language::japanese));
    platform::web::reportSettings(settingsForPage(settings));
    // The replay and the back-end outlive main: the game runs on after it has returned.
    auto replay = std::make_shared<std::optional<std::vector<platform::KeyRule>>>();
    if (!arguments.replayKeys.empty()) {
        std::ifstream script(arguments.replayKeys, std::ios::binary);
        std::string error;
        if (script) *replay = platform::parseKeyScript(script, error);
        if (!*replay) std::fprintf(stderr, "kobbel: no replay: %s\n", error.c_str());
    }
    // The keys are read once a frame, from the replay when there is one, as on the desktop.
    auto backend = std::make_shared<platform::KeyFilterBackend>(
        platform::web::makeWebBackend({settings.keyBindings, settings.padBindings, arguments.fast}),
        [replay](int frame, std::uint8_t keys[256]) {
            if (!*replay) return;
            const auto scripted = platform::keysOfFrame(**replay, frame);
            std::copy(scripted.begin(), scripted.end(), keys);
        });
    platform::installBackend(backend.get());
    // The game's records for the page's tests, as the trace prints them.
    platform::web::reportRecords(
        [backend] { return printedLine(gameRecordsLine(backend->frame())); });
    if (chdir(contentFolder) != 0) return 2;
    startUp();
    platform::web::runFromAnimationFrames(runMainLoopPass, [backend] {
        shutDownGame();
        platform::installBackend(nullptr);
    });
    return 0;
}
