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
    std::vector<int> pauseKeys;
    for (const std::string& name : platform::splitKeyNames(platform::pauseDefaultKeyNames))
        if (const int key = platform::web::keyForName(name); key > 0) pauseKeys.push_back(key);
    return {platform::web::keyForName, platform::padButtonNamed,
            platform::web::defaultKeyBindings(), platform::defaultPadBindings(), pauseKeys};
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

    OptionsScreen::Bindings bindings;
    Settings settings;
    OptionsScreen screen;
    std::set<std::pair<platform::FontRequest, std::string>> lines;
};

void walkScreen(Walk& walk) {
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
}

}  // namespace

std::set<std::pair<platform::FontRequest, std::string>> optionsScreenLines() {
    std::set<std::pair<platform::FontRequest, std::string>> lines;
    for (OptionsPlace place : {OptionsPlace::browser, OptionsPlace::desktop}) {
        for (Language language : {Language::japanese, Language::english}) {
            Walk walk(place, language);
            walkScreen(walk);
            lines.merge(walk.lines);
        }
    }
    return lines;
}
