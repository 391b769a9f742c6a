/*
 * Turns menu input into changes of the settings and into a list of things to draw. handle takes
 * one input at a time and passes it to step for a value, to confirm for a chosen row or to bind
 * for an awaited key; the ScreenOutcome it returns says what changed and whether to resume or
 * quit, and the caller acts on it. The page, the marked row, the awaited action and the note are
 * kept between inputs, and texts and draws read them without changing them. rowTop places the rows
 * for drawing and for the pointer alike.
 */
#include "options/options_screen.h"

#include <algorithm>

#include "platform/text.h"
#include "story/message_window.h"
#include "story/story_texts.h"

namespace {

using platform::MenuInput;
using Meaning = MenuInput::Meaning;
using Source = MenuInput::Source;

struct Words {
    const char* japanese;
    const char* english;
    const char* in(Language language) const {
        return language == Language::japanese ? japanese : english;
    }
};

const Words pausedTitle{"一時停止中", "Paused"};
const Words controlsTitle{"操作の設定", "Controls"};
// By MainRow.
const Words mainLabels[] = {
    {"ゲームに戻る", "Resume"}, {"音楽の音量", "Music volume"},
    {"表示", "Display"},        {"拡大のしかた", "Scaling"},
    {"言語", "Language"},       {"裏に回ったら一時停止", "Pause in background"},
    {"操作の設定", "Controls"}, {"初期設定に戻す", "Restore defaults"},
    {"ゲームを終了", "Quit"},
};
// Indexed by action, so the order has to match platform::gameActions(), which is read with the
// same index.
const Words actionLabels[platform::gameActionCount] = {
    {"上", "Up"},    {"下", "Down"},      {"左", "Left"},
    {"右", "Right"}, {"決定", "Confirm"}, {"最初から", "New game"},
};
const Words backLabel{"戻る", "Back"};
const Words keyboardHeading{"キーボード", "Keyboard"};
const Words padHeading{"パッド", "Pad"};
const Words fullscreenLabel{"フルスクリーン", "Fullscreen"};
const Words windowed{"ウィンドウ", "Window"};
const Words fullscreen{"フルスクリーン", "Fullscreen"};
const Words sharp{"整数倍でくっきり", "Sharp"};
const Words smooth{"画面いっぱい", "Smooth"};
const Words on{"する", "On"};
const Words off{"しない", "Off"};
const Words hintMove{"↑↓: 選ぶ　←→: 変える", "Up, Down: choose   Left, Right: change"};
const Words hintKeys{"Z: 決定　Esc: 戻る　P: ゲームに戻る", "Z: select   Esc: back   P: resume"};
const Words hintAwaiting{"キーかパッドのボタンを押してください", "Press a key or a pad button"};
const Words hintCancel{"P: やめる", "P: cancel"};
const Words restored{"初期設定に戻しました", "Defaults restored"};
const Words takenBy{"は次に使われています: ", " is taken by "};
const Words cannotBind{"は使えません", " cannot be bound"};

constexpr std::array<int, 3> white{250, 250, 250};
constexpr std::array<int, 3> gold{255, 220, 120};
constexpr std::array<int, 3> grey{170, 170, 190};

constexpr int panelLeft = 50, panelRight = 590, panelTop = 24, panelBottom = 456;
constexpr int labelLeft = 84, valueLeft = 350, rightEdge = 570;
constexpr int keysLeft = 230, padLeft = 420;
constexpr int titleTop = 36, firstRowTop = 86, hintTop = 398, hintGap = 26;
// A value row's pointer half: left of it lowers the value, right of it raises it.
constexpr int valueMiddle = (valueLeft + rightEdge) / 2;

const Words& labelOf(OptionsScreen::MainRow row, OptionsPlace place) {
    if (row == OptionsScreen::MainRow::fullscreen && place == OptionsPlace::browser)
        return fullscreenLabel;
    return mainLabels[static_cast<int>(row)];
}

bool isValueRow(OptionsScreen::MainRow row) {
    using Row = OptionsScreen::MainRow;
    return row == Row::musicVolume || row == Row::fullscreen || row == Row::scale ||
           row == Row::language || row == Row::pauseOnFocusLoss;
}

// The order here is the order on screen, and selected is an index into it. A row's index can
// differ by place: controls is 6 on the desktop and 5 in the browser.
std::vector<OptionsScreen::MainRow> rowsOf(OptionsPlace place) {
    using Row = OptionsScreen::MainRow;
    if (place == OptionsPlace::browser)
        return {Row::resume,   Row::musicVolume, Row::fullscreen,     Row::scale,
                Row::language, Row::controls,    Row::restoreDefaults};
    return {Row::resume,   Row::musicVolume,     Row::fullscreen,
            Row::scale,    Row::language,        Row::pauseOnFocusLoss,
            Row::controls, Row::restoreDefaults, Row::quit};
}

// The names bound to an action; a long list as its first name and how many more.
std::string namesOf(const std::vector<platform::BindingEntry>& entries, int action,
                    const char* fallback) {
    std::string names = boundNames(entries, action);
    if (names.empty()) names = fallback;
    const auto split = platform::splitKeyNames(names);
    // The size is in bytes. A list of three names longer than 14 bytes shows as its first name and
    // "+2"; a single long name stays whole.
    if (names.size() <= 14 || split.size() < 2) return names;
    return split.front() + " +" + std::to_string(split.size() - 1);
}

// The action that has `key` among the bindings, leaving `except` out; -1 when none.
int holderOf(const platform::KeyBindings& bindings, int key, int except) {
    for (int action = 0; action < platform::gameActionCount; ++action) {
        const auto& keys = bindings[action];
        if (action != except && std::find(keys.begin(), keys.end(), key) != keys.end())
            return action;
    }
    return -1;
}

}  // namespace

// The settings are held by reference, so they must outlive the screen, and a change reaches
// whoever shares them at once. The rows are set here and stay the same for the screen's life.
OptionsScreen::OptionsScreen(Settings& settings, Bindings bindings, Language language,
                             Language systemLanguage, OptionsPlace place)
    : settings(settings),
      bindings(std::move(bindings)),
      current(language),
      systemLanguage(systemLanguage),
      place(place),
      rows(rowsOf(place)) {}

void OptionsScreen::open() {
    shown = Page::main;
    selected = 0;
    awaited = -1;
    note.clear();
}

// On the main page row 8 is at 86 + 8 * 34 = 358; a tenth row would start at 392 and run into the
// hint at 398.
int OptionsScreen::rowTop(Page page, int row) {
    // The controls page has a heading row over the bindings.
    return firstRowTop + (row + (page == Page::controls ? 1 : 0)) * rowHeight;
}

int OptionsScreen::rowAt(int x, int y) const {
    if (x < panelLeft || x >= panelRight) return -1;
    for (int row = 0; row < rowCount(); ++row) {
        // A row's band starts 6 pixels above its text, and the bands meet without a gap: on the
        // main page y 80 to 113 is row 0 and 114 is already row 1.
        const int top = rowTop(shown, row) - 6;
        if (y >= top && y < top + rowHeight) return row;
    }
    return -1;
}

ScreenOutcome OptionsScreen::handle(const MenuInput& input) {
    // While an action is awaited, the press itself counts and not its menu meaning, pause
    // excepted: an arrow key goes to bind instead of moving the mark. Pointer moves are ignored.
    if (awaited >= 0) {
        // A touch control cannot be bound: like a tap on the screen, it stops waiting.
        if (input.meaning == Meaning::pause || input.source == Source::pointerClick ||
            input.source == Source::touch) {
            awaited = -1;
            return {};
        }
        if (input.source == Source::key || input.source == Source::padButton) return bind(input);
        return {};
    }
    if (input.source == Source::pointerMove || input.source == Source::pointerClick) {
        const int row = rowAt(input.x, input.y);
        if (row < 0) return {};
        selected = row;
        if (input.source == Source::pointerMove) return {};
        const bool valueRow = shown == Page::main && isValueRow(selectedMainRow());
        // valueMiddle is (350 + 570) / 2 = 460, so a click at 459 lowers the value and one at 460
        // raises it. A click on the label lies left of it and lowers the value too.
        if (valueRow) return step(input.x < valueMiddle ? -1 : 1);
        return confirm();
    }
    switch (input.meaning) {
        case Meaning::up:
            // Adding rowCount() - 1 steps back without going below 0: of nine rows, row 0 leads to
            // (0 + 8) % 9 = 8.
            selected = (selected + rowCount() - 1) % rowCount();
            return {};
        case Meaning::down:
            selected = (selected + 1) % rowCount();
            return {};
        case Meaning::left:
            return step(-1);
        case Meaning::right:
            return step(1);
        case Meaning::confirm:
            return confirm();
        case Meaning::back:
            if (shown == Page::controls) {
                shown = Page::main;
                selected = static_cast<int>(std::find(rows.begin(), rows.end(), MainRow::controls) -
                                            rows.begin());
                note.clear();
                return {};
            }
            return {0, true, false};
        case Meaning::pause:
            return {0, true, false};
        case Meaning::none:
            break;
    }
    return {};
}

ScreenOutcome OptionsScreen::step(int by) {
    if (shown != Page::main) return {};
    switch (selectedMainRow()) {
        case MainRow::musicVolume: {
            const int volume = std::clamp(settings.display.musicVolume + by * 10, 0, 100);
            // At 0 or 100 a further step outwards reports no change, so the caller has nothing to
            // apply or save.
            if (volume == settings.display.musicVolume) return {};
            settings.display.musicVolume = volume;
            return {changedMusicVolume};
        }
        case MainRow::fullscreen:
            settings.display.fullscreen = !settings.display.fullscreen;
            return {changedFullscreen};
        case MainRow::scale:
            settings.display.scale = settings.display.scale == platform::ScaleMode::integer
                                         ? platform::ScaleMode::smooth
                                         : platform::ScaleMode::integer;
            return {changedScale};
        case MainRow::language:
            // Both change together: current is what this screen draws in, settings.language is
            // what is kept. From here on the setting names a language, even if it was unset
            // before.
            current = current == Language::japanese ? Language::english : Language::japanese;
            settings.language = current;
            return {changedLanguage};
        case MainRow::pauseOnFocusLoss:
            settings.pauseOnFocusLoss = !settings.pauseOnFocusLoss;
            return {changedPauseOnFocusLoss};
        default:
            return {};
    }
}

ScreenOutcome OptionsScreen::confirm() {
    if (shown == Page::controls) {
        // The row after the actions is Back. It goes through handle as a back input, so leaving
        // the page is written once; awaited is -1 here, so that input is read by its meaning.
        if (selected == platform::gameActionCount) return handle({Source::key, Meaning::back, {}});
        awaited = selected;
        note.clear();
        return {};
    }
    switch (selectedMainRow()) {
        case MainRow::resume:
            return {0, true, false};
        case MainRow::controls:
            shown = Page::controls;
            selected = 0;
            return {};
        case MainRow::restoreDefaults: {
            const platform::Size windowSize = settings.display.windowSize;
            // Assigning through the reference resets the shared settings in place, so the window's
            // size has to be put aside before this line.
            settings = Settings{};
            settings.display.windowSize = windowSize;  // where the player left the window
            // Set before the note is made, so that the note is already in the language the screen
            // falls back to.
            current = systemLanguage;
            note = restored.in(current);
            return {changedEverything};
        }
        case MainRow::quit:
            return {0, false, true};
        default:
            // Confirm on a value row acts like right: the volume goes up by 10 and stops at 100,
            // it does not wrap to 0.
            return step(1);
    }
}

// Tries to give the pressed key or button to the awaited action. A refusal leaves the entries
// alone and puts its reason in the note; a success replaces the action's entries for that device.
// Conflicts are looked for within the one device.
ScreenOutcome OptionsScreen::bind(const MenuInput& input) {
    const bool pad = input.source == Source::padButton;
    const int action = awaited;
    // Cleared before any return, so a refused key also ends the waiting and the action has to be
    // chosen again.
    awaited = -1;
    auto& entries = pad ? settings.padBindings : settings.keyBindings;
    const auto& resolve = pad ? bindings.padButton : bindings.key;
    const int key = resolve(input.name);
    std::vector<std::string> problems;  // the file's own were said at start-up
    // Resolving brings in the defaults too, so a key that another action has by default counts as
    // taken although the entries do not name it.
    const platform::KeyBindings now = platform::resolveBindings(
        entries, resolve, pad ? bindings.padDefaults : bindings.keyDefaults, problems);
    // The binding made here is the latest entry, so by the file's rule it gives way.
    const int holder = key > 0 ? holderOf(now, key, action) : -1;
    bool taken = holder >= 0;
    // Pause keys belong to no game action, so holderOf cannot find them and they are looked up
    // apart, for the keyboard alone.
    if (!pad && key > 0 && holder < 0) {
        const auto pauseKeys =
            platform::resolvePauseKeys(entries, resolve, bindings.pauseKeyDefaults, now, problems);
        taken = std::find(pauseKeys.begin(), pauseKeys.end(), key) != pauseKeys.end();
    }
    if (key <= 0 || taken) {
        const Words& by = holder >= 0 ? actionLabels[holder] : mainLabels[0];
        note = key <= 0      ? input.name + cannotBind.in(current)
               : holder >= 0 ? input.name + takenBy.in(current) + by.in(current)
                             : input.name + takenBy.in(current) + pausedTitle.in(current);
        return {};
    }
    // An action that had three keys ends with just the one pressed now: its old entries go before
    // the new one is added last.
    std::erase_if(entries,
                  [&](const platform::BindingEntry& entry) { return entry.action == action; });
    const std::string label =
        std::string(pad ? "pad_" : "keys_") + platform::gameActions()[action].name;
    entries.push_back({action, input.name, label});
    note = std::string(actionLabels[action].in(current)) + ": " + input.name;
    return {pad ? changedPad : changedKeys};
}

std::vector<PlacedText> OptionsScreen::texts() const {
    std::vector<PlacedText> texts;
    auto add = [&](int x, int y, int right, std::string text, std::array<int, 3> rgb) {
        texts.push_back({x, y, right, std::move(text), rgb});
    };
    if (shown == Page::main) {
        add(labelLeft, titleTop, rightEdge, pausedTitle.in(current), gold);
        for (size_t row = 0; row < rows.size(); ++row)
            add(labelLeft, rowTop(shown, static_cast<int>(row)), valueLeft - 8,
                labelOf(rows[row], place).in(current), white);
        auto value = [&](MainRow row, std::string text) {
            const auto at = std::find(rows.begin(), rows.end(), row);
            // A row that this place does not have is skipped, as pauseOnFocusLoss is in the
            // browser, so the calls below need no test of their own.
            if (at == rows.end()) return;
            add(valueLeft, rowTop(shown, static_cast<int>(at - rows.begin())), rightEdge,
                "< " + text + " >", gold);
        };
        value(MainRow::musicVolume, std::to_string(settings.display.musicVolume));
        if (place == OptionsPlace::browser) {
            value(MainRow::fullscreen, (settings.display.fullscreen ? on : off).in(current));
        } else {
            value(MainRow::fullscreen,
                  (settings.display.fullscreen ? fullscreen : windowed).in(current));
        }
        value(MainRow::scale,
              (settings.display.scale == platform::ScaleMode::smooth ? smooth : sharp).in(current));
        value(MainRow::language, current == Language::japanese ? "日本語" : "English");
        value(MainRow::pauseOnFocusLoss, (settings.pauseOnFocusLoss ? on : off).in(current));
    } else {
        add(labelLeft, titleTop, rightEdge, controlsTitle.in(current), gold);
        const int headingTop = firstRowTop;
        add(keysLeft, headingTop, padLeft - 8, keyboardHeading.in(current), grey);
        add(padLeft, headingTop, rightEdge, padHeading.in(current), grey);
        for (int action = 0; action < platform::gameActionCount; ++action) {
            const int top = rowTop(shown, action);
            add(labelLeft, top, keysLeft - 8, actionLabels[action].in(current), white);
            add(keysLeft, top, padLeft - 8,
                namesOf(settings.keyBindings, action,
                        platform::gameActions()[action].defaultKeyName),
                gold);
            add(padLeft, top, rightEdge,
                namesOf(settings.padBindings, action,
                        platform::gameActions()[action].defaultPadButtons),
                gold);
        }
        add(labelLeft, rowTop(shown, platform::gameActionCount), keysLeft - 8,
            backLabel.in(current), white);
    }
    // While a key is awaited, the prompt and the way to cancel replace the usual two hint lines,
    // and the note is not shown.
    if (awaited >= 0) {
        add(labelLeft, hintTop, rightEdge,
            std::string(actionLabels[awaited].in(current)) + ": " + hintAwaiting.in(current), gold);
        add(labelLeft, hintTop + hintGap, rightEdge, hintCancel.in(current), grey);
        return texts;
    }
    // A note takes the place of the first hint line. It stays until another note replaces it or
    // until opening the screen, going back from the controls or choosing an action clears it.
    add(labelLeft, hintTop, rightEdge, note.empty() ? hintMove.in(current) : note,
        note.empty() ? grey : gold);
    add(labelLeft, hintTop + hintGap, rightEdge, hintKeys.in(current), grey);
    return texts;
}

// The order of the list matters: the border, the panel inside it, the bar of the marked row and
// then the texts, each meant to lie on top of what came before.
std::vector<platform::DrawOp> OptionsScreen::draws() const {
    std::vector<platform::DrawOp> draws;
    auto fill = [&](int x1, int y1, int x2, int y2, std::array<int, 3> rgb) {
        platform::DrawOp op;
        op.kind = platform::DrawOp::Kind::fill;
        op.x = x1;
        op.y = y1;
        op.x2 = x2;
        op.y2 = y2;
        op.rgb = rgb;
        draws.push_back(op);
    };
    fill(panelLeft - 2, panelTop - 2, panelRight + 2, panelBottom + 2, {200, 200, 220});
    fill(panelLeft, panelTop, panelRight, panelBottom, {18, 18, 36});
    // The same 6 pixels as in rowAt, so the bar covers the band that the pointer hits, less 2
    // pixels that keep neighbouring rows apart.
    const int top = rowTop(shown, selected) - 6;
    fill(panelLeft + 10, top, panelRight - 10, top + rowHeight - 2, {60, 60, 120});
    for (const PlacedText& text : texts()) {
        platform::DrawOp op;
        op.kind = platform::DrawOp::Kind::text;
        op.x = text.x;
        op.y = text.y;
        op.rgb = text.rgb;
        op.text = text.text;
        op.createdFont = true;
        op.fontFace = platform::shiftJisToUtf8(messageFontFace);
        op.fontSize = messageFontSize;
        op.fontThickness = messageFontThickness;
        op.fontType = messageFontType;
        draws.push_back(op);
    }
    return draws;
}
