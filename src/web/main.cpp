// The game in the browser: the page hands over the player's stored settings text as a
// file, read as the desktop reads its settings file, and the game runs on the web
// back-end, a pass of its main loop at a time from the browser's animation frames, until
// the page goes. A pause shows the options screen in the canvas; each change there applies
// at once and goes back to the page as settings text to keep. With --trace it plays a key script on
// the headless back-end instead, as kobbel-trace does, and hands the page each line.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "options/options_screen.h"
#include "options/pause.h"
#include "options/settings.h"
#include "platform/key_filter_backend.h"
#include "platform/rules/key_script.h"
#include "platform/web/backend.h"
#include "platform/web/keys.h"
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

// What runs on after main has returned: the game, the pause and the settings it changes.
struct Playing {
    Playing(std::unique_ptr<platform::WindowBackend> web,
            std::shared_ptr<std::optional<std::vector<platform::KeyRule>>> replay,
            const Settings& stored, std::string storedText, Language systemLanguage)
        : window(*web),
          backend(std::move(web),
                  [replay](int frame, std::uint8_t keys[256]) {
                      if (!*replay) return;
                      const auto scripted = platform::keysOfFrame(**replay, frame);
                      std::copy(scripted.begin(), scripted.end(), keys);
                  }),
          saved(stored),
          current(stored),
          written(stored),
          text(std::move(storedText)),
          screen(current,
                 {platform::web::keyForName, platform::padButtonNamed,
                  platform::web::defaultKeyBindings(), platform::defaultPadBindings(),
                  platform::web::defaultPauseKeys()},
                 textLanguage, systemLanguage, OptionsPlace::browser),
          pause(window, screen, current, saved, [this](const Settings& s) { keep(s); }) {}

    // One call an animation frame has a pass due: a pass of the game, or a step of the
    // pause; false once the page has gone.
    bool pass() {
        if (!paused && window.takePauseRequest()) {
            current.display.fullscreen = platform::web::pageFullscreen().on;
            pause.begin();
            paused = true;
        }
        if (!paused) return runMainLoopPass();
        // Fullscreen is the page's: F11, Esc or a refused request change it under the screen.
        if (const platform::web::PageFullscreen now = platform::web::pageFullscreen();
            now.changes != fullscreenChanges) {
            fullscreenChanges = now.changes;
            current.display.fullscreen = now.on;
        }
        const Pause::State state = pause.step();
        paused = state == Pause::State::paused;
        return state != Pause::State::quit;
    }

    // A change the player made, into the text the page keeps and what the page shows. A
    // page cannot go fullscreen by itself, so fullscreen is not kept.
    void keep(const Settings& changed) {
        Settings kept = changed;
        kept.display.fullscreen = written.display.fullscreen;
        text = updateSettingsText(text, written, kept);
        written = kept;
        platform::web::storeSettingsText(text);
        platform::web::reportSettings(settingsForPage(kept));
    }

    platform::WindowBackend& window;
    // The keys are read once a frame, from the replay when there is one, as on the desktop.
    platform::KeyFilterBackend backend;
    Settings saved;    // what is kept
    Settings current;  // what this run uses, which the options screen changes
    Settings written;  // what the kept text says
    std::string text;
    OptionsScreen screen;
    Pause pause;
    bool paused = false;
    int fullscreenChanges = 0;
};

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
    const Language systemLanguage =
        preferredLanguage(arguments.browserLanguages).value_or(Language::japanese);
    textLanguage = settings.language.value_or(systemLanguage);
    platform::web::reportSettings(settingsForPage(settings));
    auto replay = std::make_shared<std::optional<std::vector<platform::KeyRule>>>();
    if (!arguments.replayKeys.empty()) {
        std::ifstream script(arguments.replayKeys, std::ios::binary);
        std::string error;
        if (script) *replay = platform::parseKeyScript(script, error);
        if (!*replay) std::fprintf(stderr, "kobbel: no replay: %s\n", error.c_str());
    }
    // Unreadable stored text is kept aside by the page: the game's changes start afresh.
    // Text with nothing in it would become the desktop's whole commented file; in the
    // browser only the changed lines are kept.
    const std::string keptText =
        parsed.readable && !text.empty()
            ? text
            : "# kobbel's settings in this browser, as \"key = value\" lines\n";
    auto* playing = new Playing(
        platform::web::makeWebBackend({settings.keyBindings, settings.padBindings, arguments.fast}),
        replay, settings, keptText, systemLanguage);
    platform::installBackend(&playing->backend);
    // The game's records for the page's tests, as the trace prints them.
    platform::web::reportRecords(
        [playing] { return printedLine(gameRecordsLine(playing->backend.frame())); });
    if (chdir(contentFolder) != 0) return 2;
    startUp();
    platform::web::runFromAnimationFrames([playing] { return playing->pass(); },
                                          [playing] {
                                              shutDownGame();
                                              platform::installBackend(nullptr);
                                              platform::web::reportRecords({});
                                              delete playing;
                                          });
    return 0;
}
