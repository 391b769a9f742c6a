#include "text_lines/options_lines.h"

#include <algorithm>
#include <vector>

#include "options/options_screen.h"
#include "platform/rules/game_actions.h"
#include "platform/web/keys.h"

namespace {

using platform::MenuInput;
using Meaning = MenuInput::Meaning;
using Source = MenuInput::Source;
using Row = OptionsScreen::MainRow;

// The bindings as the browser resolves them.
OptionsScreen::Bindings browserBindings() {
    return {platform::web::keyForName, platform::padButtonNamed,
            platform::web::defaultKeyBindings(), platform::defaultPadBindings(),
            platform::web::defaultPauseKeys()};
}

// The browser numbers its keys as SDL numbers scancodes, below 512.
constexpr int keyNumbers = 512;

// Every key the browser names, as it names them.
std::vector<std::string> browserKeyNames() {
    std::vector<std::string> names;
    for (int key = 1; key < keyNumbers; ++key)
        if (std::string name = platform::web::keyNameOf(key); !name.empty())
            names.push_back(std::move(name));
    return names;
}

// The options screen driven by the presses a player makes, keeping each line it draws.
class Walk {
public:
    Walk(OptionsPlace place, Language language)
        : bindings(browserBindings()), screen(settings, bindings, language, language, place) {}

    void collect() {
        for (const platform::DrawOp& op : screen.draws())
            if (op.kind == platform::DrawOp::Kind::text && !op.text.empty())
                lines.insert({platform::fontRequestOf(op), op.text});
    }
    void press(Meaning meaning) { screen.handle({Source::key, meaning, {}}); }
    void toMainRow(Row row) {
        screen.open();
        const auto& rows = screen.mainRows();
        const auto at = std::find(rows.begin(), rows.end(), row);
        if (at == rows.end()) return;
        while (screen.mainRows()[screen.selectedRow()] != row) press(Meaning::down);
    }
    // Opens the controls page and waits for a key or button for `action`.
    void await(int action) {
        toMainRow(Row::controls);
        press(Meaning::confirm);
        while (screen.selectedRow() != action) press(Meaning::down);
        press(Meaning::confirm);
    }

    void bind(int action, Source source, const std::string& name) {
        await(action);
        screen.handle({source, Meaning::none, name});
    }
    // Settings in which `action` alone has the key or button: an action that has it by
    // default is given a spare one.
    void holdBy(int action, Source source, const std::string& name) {
        const bool pad = source == Source::padButton;
        const auto& resolve = pad ? bindings.padButton : bindings.key;
        const auto& defaults = pad ? bindings.padDefaults : bindings.keyDefaults;
        const std::string spare = pad ? (name == "x" ? "y" : "x") : (name == "F1" ? "F2" : "F1");
        settings = Settings{};
        auto& entries = pad ? settings.padBindings : settings.keyBindings;
        const int key = resolve(name);
        for (int holder = 0; holder < platform::gameActionCount; ++holder) {
            const auto& keys = defaults[holder];
            if (holder != action && key > 0 &&
                std::find(keys.begin(), keys.end(), key) != keys.end())
                entries.push_back({holder, spare, "spare"});
        }
        entries.push_back({action, name, "held"});
    }

    OptionsScreen::Bindings bindings;
    Settings settings;
    OptionsScreen screen;
    std::set<std::pair<platform::FontRequest, std::string>> lines;
};

void walkScreen(Walk& walk, OptionsPlace place) {
    Settings& settings = walk.settings;
    walk.screen.open();
    walk.collect();
    for (int volume = 0; volume <= 100; ++volume) {
        settings.display.musicVolume = volume;
        walk.collect();
    }
    for (bool flag : {false, true}) {
        settings.display.fullscreen = flag;
        settings.display.scale = flag ? platform::ScaleMode::smooth : platform::ScaleMode::integer;
        settings.pauseOnFocusLoss = flag;
        walk.collect();
    }
    settings = Settings{};
    walk.toMainRow(Row::restoreDefaults);
    walk.press(Meaning::confirm);
    walk.collect();
    for (int action = 0; action < platform::gameActionCount; ++action) {
        walk.await(action);
        walk.collect();
    }
    if (place == OptionsPlace::desktop) return;  // the desktop rasterises its own notes
    // Each key the browser knows and each pad button bound to each action, and refused
    // for another while one holds it.
    std::vector<std::pair<Source, std::string>> presses;
    for (const std::string& name : browserKeyNames()) presses.emplace_back(Source::key, name);
    for (const char* name : platform::padButtonNames())
        presses.emplace_back(Source::padButton, name);
    for (const auto& [source, name] : presses) {
        for (int action = 0; action < platform::gameActionCount; ++action) {
            walk.holdBy(action, source, name);
            walk.bind(action, source, name);
            walk.collect();
            walk.holdBy(action, source, name);
            walk.bind((action + 1) % platform::gameActionCount, source, name);
            walk.collect();
        }
    }
}

}  // namespace

std::set<std::pair<platform::FontRequest, std::string>> optionsScreenLines() {
    std::set<std::pair<platform::FontRequest, std::string>> lines;
    for (OptionsPlace place : {OptionsPlace::browser, OptionsPlace::desktop}) {
        for (Language language : {Language::japanese, Language::english}) {
            Walk walk(place, language);
            walkScreen(walk, place);
            lines.merge(walk.lines);
        }
    }
    return lines;
}
