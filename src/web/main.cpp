// The game in the browser: the page passes the player's settings as arguments, and the
// game runs on the web back-end until the page goes. With --trace it plays a key script
// on the headless back-end instead, as kobbel-trace does, and hands the page each line.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/key_filter_backend.h"
#include "platform/rules/key_script.h"
#include "platform/web/backend.h"
#include "session/trace_lines.h"
#include "shell/scene.h"

namespace {

constexpr const char* contentFolder = "/content";

struct Arguments {
    std::optional<Language> language;
    std::string browserLanguages;  // navigator.languages as LANGUAGE lists them: "de:ja"
    std::vector<platform::BindingEntry> bindings;
    std::vector<platform::BindingEntry> padBindings;
    std::string traceKeys;  // a key script in the page's file system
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
        } else if (name == "--bind" || name == "--bind-pad") {
            // ACTION=Name, Name
            const bool pad = name == "--bind-pad";
            const auto equals = value.find('=');
            const int action = platform::gameActionIndex(value.substr(0, equals));
            if (equals != std::string::npos && action >= 0)
                (pad ? arguments.padBindings : arguments.bindings)
                    .push_back({action, value.substr(equals + 1),
                                (pad ? "pad_" : "keys_") + value.substr(0, equals)});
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

}  // namespace

// The page asks the game which language a list of the browser's languages ("ja_JP:en")
// means, so that its own words follow the game's rule.
extern "C" const char* kobbelPreferredLanguage(const char* list) {
    return languageName(
        preferredLanguage(list == nullptr ? "" : list).value_or(Language::japanese));
}

int main(int argc, char** argv) {
    const Arguments arguments = readArguments(argc, argv);
    if (!arguments.traceKeys.empty()) return runTrace(arguments);

    // The page's setting, else the browser's languages, else the game's own texts.
    textLanguage = arguments.language.value_or(
        preferredLanguage(arguments.browserLanguages).value_or(Language::japanese));
    std::optional<std::vector<platform::KeyRule>> replay;
    if (!arguments.replayKeys.empty()) {
        std::ifstream script(arguments.replayKeys, std::ios::binary);
        std::string error;
        if (script) replay = platform::parseKeyScript(script, error);
        if (!replay) std::fprintf(stderr, "kobbel: no replay: %s\n", error.c_str());
    }
    // The keys are read once a frame, from the replay when there is one, as on the desktop.
    platform::KeyFilterBackend backend(
        platform::web::makeWebBackend({arguments.bindings, arguments.padBindings, arguments.fast}),
        [&](int frame, std::uint8_t keys[256]) {
            if (!replay) return;
            const auto scripted = platform::keysOfFrame(*replay, frame);
            std::copy(scripted.begin(), scripted.end(), keys);
        });
    platform::installBackend(&backend);
    // The game's records for the page's tests, as the trace prints them.
    platform::web::reportRecords([&] { return printedLine(gameRecordsLine(backend.frame())); });
    if (chdir(contentFolder) != 0) return 2;
    startUp();
    while (runMainLoopPass()) {
    }
    shutDownGame();
    platform::installBackend(nullptr);
    return 0;
}
