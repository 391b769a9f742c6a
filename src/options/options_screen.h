#pragma once
// The options screen the pause opens over the frozen game: resume, the music volume,
// window or fullscreen, scaling, language, pausing in the background, the controls,
// restoring the defaults and quitting. Only its rules live here: what each press or click
// does to the settings and what it draws, in back-buffer pixels. The pause applies and
// saves each change; the back-end draws the list above the game. In the browser the page
// is the window: a fullscreen row stands for the window row, the page always pauses when
// hidden, and the tab is closed rather than quit.

#include <array>
#include <string>
#include <vector>

#include "options/settings.h"
#include "platform/draw_list.h"
#include "platform/rules/key_bindings.h"
#include "platform/rules/menu_input.h"
#include "story/language.h"

// What an input changed, as bits, so that only those settings are applied and saved.
enum SettingChange : unsigned {
    changedMusicVolume = 1u << 0,
    changedFullscreen = 1u << 1,
    changedScale = 1u << 2,
    changedLanguage = 1u << 3,
    changedKeys = 1u << 4,
    changedPad = 1u << 5,
    changedPauseOnFocusLoss = 1u << 6,
    changedEverything = (1u << 7) - 1,
};

struct ScreenOutcome {
    unsigned changes = 0;
    bool resume = false;
    bool quit = false;
};

// A text and the place it has: it must end before `right`.
struct PlacedText {
    int x = 0, y = 0, right = 0;
    std::string text;  // UTF-8
    std::array<int, 3> rgb{};
};

// Where the game runs, which decides the screen's rows.
enum class OptionsPlace { desktop, browser };

class OptionsScreen {
public:
    // How binding names become keys and buttons (positive: one; 0: unknown; -1: kept by
    // the window), and what is bound when the settings bind nothing.
    struct Bindings {
        platform::KeyNameResolver key;
        platform::KeyNameResolver padButton;
        platform::KeyBindings keyDefaults;
        platform::KeyBindings padDefaults;
        std::vector<int> pauseKeyDefaults;
    };
    enum class Page { main, controls };
    enum class MainRow {
        resume,
        musicVolume,
        fullscreen,
        scale,
        language,
        pauseOnFocusLoss,
        controls,
        restoreDefaults,
        quit
    };
    static constexpr int controlsRows = platform::gameActionCount + 1;  // the actions, Back

    // `settings` is what the screen changes. `language` is the one the game draws in now;
    // `systemLanguage` the one it falls back to when the setting is put back to unset.
    OptionsScreen(Settings& settings, Bindings bindings, Language language, Language systemLanguage,
                  OptionsPlace place = OptionsPlace::desktop);

    // Opens afresh on Resume.
    void open();
    ScreenOutcome handle(const platform::MenuInput& input);

    Page page() const { return shown; }
    // The main page's rows, top to bottom.
    const std::vector<MainRow>& mainRows() const { return rows; }
    int selectedRow() const { return selected; }
    // The action a key or pad button is awaited for; -1 when none.
    int awaitedAction() const { return awaited; }
    Language language() const { return current; }

    std::vector<PlacedText> texts() const;
    // The panel, the marked row and the texts, in the message font.
    std::vector<platform::DrawOp> draws() const;

    // Where rows are, for pointers and tests.
    static int rowTop(Page page, int row);
    static constexpr int rowHeight = 34;

private:
    ScreenOutcome step(int by);
    ScreenOutcome confirm();
    ScreenOutcome bind(const platform::MenuInput& input);
    int rowAt(int x, int y) const;
    int rowCount() const {
        return shown == Page::main ? static_cast<int>(rows.size()) : controlsRows;
    }
    MainRow selectedMainRow() const { return rows[selected]; }

    Settings& settings;
    Bindings bindings;
    Language current;
    Language systemLanguage;
    OptionsPlace place;
    std::vector<MainRow> rows;
    Page shown = Page::main;
    int selected = 0;
    int awaited = -1;
    std::string note;  // the result of the last binding, shown under the rows
};
