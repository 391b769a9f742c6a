// The options screen without a window: what each press, pad button and click does to the
// settings and to where the screen stands, and every text it can show fits its place when
// drawn with the real message font in both languages.

#include "options/options_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/sdl/backend.h"

namespace {

using platform::MenuInput;
using Meaning = MenuInput::Meaning;
using Source = MenuInput::Source;
using Page = OptionsScreen::Page;

// Names as a layout would give them; F11 and Guide are kept by the window.
int fakeKey(std::string_view name) {
    // `std::less<>` lets `find` take the string_view as it is, without building a std::string
    // first.
    static const std::map<std::string, int, std::less<>> keys = {
        {"Up", 1},     {"Down", 2}, {"Left", 3},  {"Right", 4}, {"Z", 5},
        {"Escape", 6}, {"P", 7},    {"Pause", 8}, {"W", 9},     {"F11", -1}};
    const auto found = keys.find(name);
    // The codes keep three cases apart: 0 for a name the layout does not know, -1 for one the
    // window keeps, and a positive code for a key that can be bound.
    return found == keys.end() ? 0 : found->second;
}
int fakeButton(std::string_view name) {
    static const std::map<std::string, int, std::less<>> buttons = {
        {"dpup", 1},  {"dpdown", 2}, {"dpleft", 3}, {"dpright", 4}, {"a", 5},
        {"start", 6}, {"back", 7},   {"x", 8},      {"guide", -1}};
    const auto found = buttons.find(name);
    return found == buttons.end() ? 0 : found->second;
}

// The two lists of lists are the default codes by action, first keys, then pad buttons, in the
// codes of `fakeKey` and `fakeButton`. Code 5 under action 4 makes Z the key of Confirm, and code
// 6 under action 5 gives Escape to New game; on the pad, action 4 has both a and start. The last
// list holds the pause keys, P and Pause. The refusals in the table below rest on these numbers,
// so change them together.
OptionsScreen::Bindings fakeBindings() {
    return {fakeKey,
            fakeButton,
            {{{1}, {2}, {3}, {4}, {5}, {6}}},
            {{{1}, {2}, {3}, {4}, {5, 6}, {7}}},
            {7, 8}};
}

// The meaning steers the menu, while the name is what gets bound when a key is awaited. The two
// are independent: Z pressed as confirm is still refused as "Z" while the screen waits.
MenuInput press(Meaning meaning, std::string name = {}) {
    return {Source::key, meaning, std::move(name)};
}
MenuInput button(Meaning meaning, std::string name) {
    return {Source::padButton, meaning, std::move(name)};
}
// The y lies 8 pixels below the row's top, so that the point falls inside the row and not on its
// edge. The meaning is none, because a pointer acts by where it is.
MenuInput pointer(Source source, int x, Page page, int row) {
    return {source, Meaning::none, {}, x, OptionsScreen::rowTop(page, row) + 8};
}
const MenuInput up = press(Meaning::up, "Up"), down = press(Meaning::down, "Down"),
                left = press(Meaning::left, "Left"), right = press(Meaning::right, "Right"),
                confirm = press(Meaning::confirm, "Return"), back = press(Meaning::back, "Escape"),
                pause = press(Meaning::pause, "P");
// A count of 0 gives an empty list, which `awaiting(0)` needs: the first action's row is already
// selected when the controls page opens.
std::vector<MenuInput> times(int count, const MenuInput& input) {
    return std::vector<MenuInput>(count, input);
}
// `a` is taken by value, so joining lists never alters the ones it was given, and a chain of `+`
// runs in the order it is written.
std::vector<MenuInput> operator+(std::vector<MenuInput> a, const std::vector<MenuInput>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// To the controls page (on the desktop's row 6, the browser's 5), then to an action's row,
// waiting for its key.
std::vector<MenuInput> awaiting(int action, int controlsRow = 6) {
    // For example, `awaiting(2)` is six downs, a confirm that opens the page, two downs and a
    // confirm that starts the wait: ten inputs. If a row is added above the controls row,
    // `controlsRow` has to grow with it.
    return times(controlsRow, down) + std::vector{confirm} + times(action, down) +
           std::vector{confirm};
}

// The table fills these fields by position, so their order is part of each case. The defaults at
// the end describe a screen that changed nothing and stands on the first row of the main page; a
// case that sets a later field has to spell out the ones before it.
struct ScreenCase {
    // Also used as the name of the generated test, so it has to be unique and made of characters
    // GoogleTest accepts there, which excludes spaces.
    const char* name;
    std::function<void(Settings&)> before;  // on the default settings
    std::vector<MenuInput> inputs;
    std::function<void(Settings&)> want;  // on `before`'s settings
    // The changed... flags of all outcomes, joined with OR. A change that a later input takes back
    // still counts here.
    unsigned changes = 0;                 // of all inputs together
    bool resume = false, quit = false;
    Page page = Page::main;
    int row = 0;
    // Left empty, the line is not checked at all, rather than expected to be empty.
    std::string note = {};  // a part of the line under the rows
    OptionsPlace place = OptionsPlace::desktop;
};

// As `before` it leaves the defaults alone; as `want` it demands that the inputs left the settings
// exactly as `before` made them.
void nothing(Settings&) {}

class OptionsScreenTable : public testing::TestWithParam<ScreenCase> {};

// Each case runs on a fresh screen. The inputs are handed over one by one and their outcomes
// merged, then the settings, the outcome and the place where the screen stands are compared with
// the case.
TEST_P(OptionsScreenTable, InputsChangeTheSettingsAndThePlace) {
    const ScreenCase& c = GetParam();
    Settings settings;
    c.before(settings);
    // Copied after `before` has run and before the screen sees any input, so `want` only has to
    // state what the inputs should change.
    Settings want = settings;
    c.want(want);
    // The texts start in English while the desktop's language is Japanese. That makes a restored
    // language visible: the note after restoring the defaults is expected in Japanese.
    OptionsScreen screen(settings, fakeBindings(), Language::english, Language::japanese, c.place);
    screen.open();
    ScreenOutcome all;
    for (const MenuInput& input : c.inputs) {
        const ScreenOutcome outcome = screen.handle(input);
        // Merging with OR keeps what earlier inputs reported. In PointerLowersTheVolume the volume
        // goes from 100 to 90, 80 and back to 90, and the flag is set once for all three clicks.
        all.changes |= outcome.changes;
        all.resume |= outcome.resume;
        all.quit |= outcome.quit;
    }
    EXPECT_EQ(settings, want);
    EXPECT_EQ(all.changes, c.changes);
    EXPECT_EQ(all.resume, c.resume);
    EXPECT_EQ(all.quit, c.quit);
    EXPECT_EQ(screen.page(), c.page);
    EXPECT_EQ(screen.selectedRow(), c.row);
    // -1 means that no key is awaited. It is checked in every case, so a wait must end whether the
    // key was bound, refused or used to cancel.
    EXPECT_EQ(screen.awaitedAction(), -1);
    // The line under the rows is the last text but one. The index counts from the end because the
    // number of rows differs between pages and places; a new text placed after it would shift it.
    const std::string underRows = screen.texts()[screen.texts().size() - 2].text;
    if (!c.note.empty()) {
        EXPECT_NE(underRows.find(c.note), std::string::npos) << underRows;
    }
}

// Rows count from 0. On the desktop the main page runs to Quit on row 8, so one up from the top
// lands there; in the browser the last row is 6, the defaults. The volume moves in tens and stops
// at its ends: two lefts take 100 to 80, and twelve stop at 0 instead of going to -20. A press
// that hits such an end reports no change, as VolumeAtFullGoesNoHigher expects.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionsScreenTable,
    testing::Values(
        ScreenCase{"ConfirmOnResume", nothing, {confirm}, nothing, 0, true},
        ScreenCase{"EscResumes", nothing, {down, back}, nothing, 0, true, false, Page::main, 1},
        ScreenCase{"PauseKeyResumes", nothing, {pause}, nothing, 0, true},
        ScreenCase{"PadStartResumes", nothing, {button(Meaning::pause, "start")}, nothing, 0, true},
        ScreenCase{"UpWrapsToQuit", nothing, {up, confirm}, nothing, 0, false, true, Page::main, 8},
        ScreenCase{"VolumeAtFullGoesNoHigher",
                   nothing,
                   {down, right},
                   nothing,
                   0,
                   false,
                   false,
                   Page::main,
                   1},
        ScreenCase{"VolumeDownInTens",
                   nothing,
                   {down, left, left},
                   [](Settings& s) { s.display.musicVolume = 80; },
                   changedMusicVolume,
                   false,
                   false,
                   Page::main,
                   1},
        ScreenCase{"VolumeStopsAtSilence", nothing, std::vector{down} + times(12, left),
                   [](Settings& s) { s.display.musicVolume = 0; }, changedMusicVolume, false, false,
                   Page::main, 1},
        ScreenCase{"FullscreenByPad",
                   nothing,
                   {button(Meaning::down, "dpdown"), button(Meaning::down, "dpdown"),
                    button(Meaning::confirm, "a")},
                   [](Settings& s) { s.display.fullscreen = true; },
                   changedFullscreen,
                   false,
                   false,
                   Page::main,
                   2},
        ScreenCase{"ScaleToSmooth", nothing, std::vector{down, down, down, left},
                   [](Settings& s) { s.display.scale = platform::ScaleMode::smooth; }, changedScale,
                   false, false, Page::main, 3},
        ScreenCase{"LanguageSetFromEnglish", nothing, times(4, down) + std::vector{confirm},
                   [](Settings& s) { s.language = Language::japanese; }, changedLanguage, false,
                   false, Page::main, 4},
        ScreenCase{"PauseInBackgroundOff", nothing, times(5, down) + std::vector{right},
                   [](Settings& s) { s.pauseOnFocusLoss = false; }, changedPauseOnFocusLoss, false,
                   false, Page::main, 5},
        // A click left of a value's middle lowers it, right of it raises it; a moving
        // pointer only marks the row.
        ScreenCase{"PointerLowersTheVolume",
                   nothing,
                   {pointer(Source::pointerMove, 100, Page::main, 7),
                    pointer(Source::pointerClick, 380, Page::main, 1),
                    pointer(Source::pointerClick, 380, Page::main, 1),
                    pointer(Source::pointerClick, 520, Page::main, 1)},
                   [](Settings& s) { s.display.musicVolume = 90; },
                   changedMusicVolume,
                   false,
                   false,
                   Page::main,
                   1},
        ScreenCase{"PointerQuits",
                   nothing,
                   {pointer(Source::pointerClick, 100, Page::main, 8)},
                   nothing,
                   0,
                   false,
                   true,
                   Page::main,
                   8},
        ScreenCase{"PointerOutsideThePanelDoesNothing",
                   nothing,
                   {{Source::pointerClick, Meaning::none, {}, 10, 10}},
                   nothing},
        ScreenCase{"BackFromControlsToItsRow", nothing, times(6, down) + std::vector{confirm, back},
                   nothing, 0, false, false, Page::main, 6},
        ScreenCase{"KeyBound", nothing, awaiting(0) + std::vector{press(Meaning::none, "W")},
                   [](Settings& s) {
                       // An entry holds the action, the key's name and the setting it belongs to.
                       // One made on the screen carries the bare setting name, where those
                       // standing for a file's entries have "s.ini:1: " before it.
                       s.keyBindings = {{0, "W", "keys_up"}};
                   },
                   changedKeys, false, false, Page::controls, 0, "Up: W"},
        // A key bound to up in the file is replaced, not added to.
        ScreenCase{"KeyReplacesTheFilesEntry",
                   [](Settings& s) {
                       // The action starts with W from the file. The key then pressed, Up, is this
                       // action's own default, so it clashes with no other action and is still
                       // stored as an explicit binding.
                       s.keyBindings = {{0, "W", "s.ini:1: keys_up"}};
                   },
                   awaiting(0) + std::vector{press(Meaning::none, "Up")},
                   [](Settings& s) {
                       // One entry is left for action 0; W must not survive beside Up.
                       s.keyBindings = {{0, "Up", "keys_up"}};
                   },
                   changedKeys, false, false, Page::controls, 0},
        // The file's rule: a key another action has is refused to the later binding.
        ScreenCase{"KeyOfAnotherActionRefused", nothing,
                   awaiting(0) + std::vector{press(Meaning::confirm, "Z")}, nothing, 0, false,
                   false, Page::controls, 0, "Z is taken by Confirm"},
        ScreenCase{"KeyTheFileBoundElsewhereRefused",
                   [](Settings& s) { s.keyBindings = {{5, "W", "s.ini:1: keys_new_game"}}; },
                   awaiting(1) + std::vector{press(Meaning::none, "W")}, nothing, 0, false, false,
                   Page::controls, 1, "W is taken by New game"},
        ScreenCase{"FullscreenKeyRefused", nothing,
                   awaiting(2) + std::vector{press(Meaning::none, "F11")}, nothing, 0, false, false,
                   Page::controls, 2, "F11 cannot be bound"},
        ScreenCase{"PauseKeyCancelsTheWait", nothing, awaiting(3) + std::vector{pause}, nothing, 0,
                   false, false, Page::controls, 3},
        // Escape is a key like any other while one is awaited: new game has it.
        ScreenCase{"EscapeIsBoundNotBack", nothing, awaiting(0) + std::vector{back}, nothing, 0,
                   false, false, Page::controls, 0, "Escape is taken by New game"},
        ScreenCase{"PadButtonBound", nothing, awaiting(4) + std::vector{button(Meaning::none, "x")},
                   [](Settings& s) {
                       // The wait was started from the keyboard, yet a pad button ends it and goes
                       // into the pad's list, leaving the key bindings as they were. Button x has
                       // code 8, which no default action uses.
                       s.padBindings = {{4, "x", "pad_confirm"}};
                   },
                   changedPad, false, false, Page::controls, 4, "Confirm: x"},
        ScreenCase{"PadButtonOfAnotherActionRefused", nothing,
                   awaiting(0) + std::vector{button(Meaning::confirm, "a")}, nothing, 0, false,
                   false, Page::controls, 0, "a is taken by Confirm"},
        ScreenCase{"GuideCancelsTheWait", nothing,
                   awaiting(0) + std::vector{button(Meaning::pause, "guide")}, nothing, 0, false,
                   false, Page::controls, 0},
        // Every setting back to its default but the window's size; the language to the
        // desktop's.
        ScreenCase{"RestoreDefaults",
                   [](Settings& s) {
                       // The fullscreen, scale and volume values all differ from the defaults, so
                       // a field that restoring forgets shows up in the comparison.
                       s.display = {true, {800, 600}, platform::ScaleMode::smooth, 30};
                       // The pause key has an action number of its own, and its entry must go
                       // along with those of the game's actions.
                       s.keyBindings = {{0, "W", "keys_up"}, {platform::pauseAction, "F1", ""}};
                       s.padBindings = {{4, "x", "pad_confirm"}};
                       // Default settings hold no language at all, so restoring must clear this
                       // choice and not merely put another in its place.
                       s.language = Language::english;
                       s.pauseOnFocusLoss = false;
                   },
                   times(7, down) + std::vector{confirm},
                   [](Settings& s) {
                       // Starting from fresh settings means that a field added later is expected
                       // to be reset as well, unless it is carried over here like the window's
                       // size.
                       s = Settings{};
                       s.display.windowSize = {800, 600};
                   },
                   changedEverything, false, false, Page::main, 7, "初期設定に戻しました"},
        // In the browser the page is the window: its fullscreen row stands where the
        // window row does, it never pauses in the background by choice, and has no Quit.
        ScreenCase{"BrowserFullscreenOn",
                   nothing,
                   {down, down, right},
                   [](Settings& s) { s.display.fullscreen = true; },
                   changedFullscreen,
                   false,
                   false,
                   Page::main,
                   2,
                   "",
                   OptionsPlace::browser},
        ScreenCase{"BrowserUpWrapsToDefaults",
                   nothing,
                   {up, confirm},
                   nothing,
                   changedEverything,
                   false,
                   false,
                   Page::main,
                   6,
                   "初期設定に戻しました",
                   OptionsPlace::browser},
        ScreenCase{"BrowserBackFromControlsToItsRow", nothing,
                   times(5, down) + std::vector{confirm, back}, nothing, 0, false, false,
                   Page::main, 5, "", OptionsPlace::browser},
        ScreenCase{
            "BrowserKeyBound", nothing, awaiting(1, 5) + std::vector{press(Meaning::none, "W")},
            [](Settings& s) {
                // Only the way to the page differs from the desktop: five downs instead of six.
                // The entry has the same form.
                s.keyBindings = {{1, "W", "keys_down"}};
            },
            changedKeys, false, false, Page::controls, 1, "Down: W", OptionsPlace::browser},
        // A touch control moves and chooses like its key, but has nothing to bind: while
        // a key is awaited it stops waiting, as a tap on the screen does.
        ScreenCase{
            "BrowserTouchStopsAwaitingAKey", nothing,
            awaiting(1, 5) + std::vector{MenuInput{Source::touch, Meaning::confirm, "confirm"}},
            nothing, 0, false, false, Page::controls, 1, "", OptionsPlace::browser},
        ScreenCase{"BrowserClickOnDefaultsAndBelowTheRows",
                   nothing,
                   {pointer(Source::pointerClick, 100, Page::main, 6),
                    pointer(Source::pointerClick, 100, Page::main, 8)},
                   nothing,
                   changedEverything,
                   false,
                   false,
                   Page::main,
                   6,
                   "初期設定に戻しました",
                   OptionsPlace::browser}),
    [](const auto& info) { return std::string(info.param.name); });

// The width a text takes from its x to its rightmost inked column, drawn alone.
int drawnWidth(const platform::DrawOp& text) {
    platform::DrawOp ground;
    ground.kind = platform::DrawOp::Kind::fill;
    ground.x2 = 640;
    ground.y2 = 480;
    // The ground is almost black instead of black, so that ink in pure black would still differ
    // from it and be counted.
    ground.rgb = {1, 1, 1};
    const std::vector<std::uint32_t> pixels = platform::renderDrawsToPixels({ground, text});
    // A picture of another size cannot be indexed as below; the -1 fails the caller's check that
    // the width is above 0.
    if (pixels.size() != 640u * 480u) return -1;
    // Starting one column left of the text makes the result 0 when nothing is drawn.
    int rightmost = text.x - 1;
    for (int y = 0; y < 480; ++y) {
        // Each line is searched from the right edge inwards and only as far as the rightmost ink
        // found so far, since nothing further left can widen the text.
        for (int x = 639; x > rightmost; --x) {
            if (pixels[static_cast<size_t>(y) * 640 + x] != 0x010101) {
                rightmost = x;
                break;
            }
        }
    }
    // Both ends count: a text at x 100 whose last ink is in column 149 is 50 pixels wide.
    return rightmost - text.x + 1;
}

// Walks the screen through each path for both places, both languages and two sets of values, then
// draws each distinct text alone and compares its inked width with the room the screen gives it.
TEST(OptionsScreenTexts, EveryTextFitsItsPlaceInBothLanguages) {
    // The widths depend on the font, so without a Japanese one they would say nothing about the
    // real screen.
    if (!platform::japaneseFontInstalled()) GTEST_SKIP() << "no Japanese font installed";
    // Each state that shows other texts: every value of every setting, each page, a
    // binding awaited, made and refused with the longest names.
    auto pathsIn = [](int controlsRow) {
        // The first three paths end on the main page as it opens, on the main page after restoring
        // the defaults, which stands one row below the controls, and on the controls page.
        std::vector<std::vector<MenuInput>> paths = {
            {},
            times(controlsRow + 1, down) + std::vector{confirm},
            times(controlsRow, down) + std::vector{confirm}};
        // For each action, one path stops while the key is awaited and one goes on to press a key
        // with a long name.
        for (int action = 0; action < platform::gameActionCount; ++action) {
            paths.push_back(awaiting(action, controlsRow));
            paths.push_back(awaiting(action, controlsRow) +
                            std::vector{press(Meaning::none, "Keypad Enter")});
            // Escape belongs to New game by default, so pressing it for action 0 ends in the line
            // that refuses a key.
            paths.push_back(awaiting(0, controlsRow) + std::vector{press(Meaning::none, "Escape")});
        }
        return paths;
    };
    // The position is part of the key because the same text can stand in places of different
    // width.
    std::set<std::tuple<std::string, int, int>> seen;  // text, x, right
    int widestShare = 0;
    std::string widest;
    for (const auto place : {OptionsPlace::desktop, OptionsPlace::browser})
        for (const Language language : {Language::japanese, Language::english}) {
            // The two passes give each setting with two values both of them, so the texts for on
            // and off are both measured.
            for (const bool flipped : {false, true}) {
                for (const auto& path : pathsIn(place == OptionsPlace::desktop ? 6 : 5)) {
                    Settings settings;
                    settings.display.musicVolume = 100;
                    settings.display.fullscreen = flipped;
                    settings.display.scale =
                        flipped ? platform::ScaleMode::smooth : platform::ScaleMode::integer;
                    settings.pauseOnFocusLoss = !flipped;
                    // Gives action 4 two long names at once, and makes Keypad Enter a key that
                    // another action already has.
                    if (flipped) settings.keyBindings = {{4, "Right Shift, Keypad Enter", ""}};
                    auto bindings = fakeBindings();
                    // Without this, `fakeKey` would return 0 for Keypad Enter, as for an unknown
                    // name. Code 20 is used by no default, so the key is free unless an entry
                    // takes it.
                    bindings.key = [](std::string_view name) {
                        return name == "Keypad Enter" ? 20 : fakeKey(name);
                    };
                    // The same language is passed twice, so that the path that restores the
                    // defaults stays in the language being measured.
                    OptionsScreen screen(settings, bindings, language, language, place);
                    screen.open();
                    for (const MenuInput& input : path) screen.handle(input);
                    const auto texts = screen.texts();
                    const auto draws = screen.draws();
                    // The draws end with the texts, in the same order as `texts()`: with 12 draws
                    // and 9 texts, the first text is draw 3. Anything drawn after the texts would
                    // break this pairing.
                    const size_t firstText = draws.size() - texts.size();
                    for (size_t i = 0; i < texts.size(); ++i) {
                        const PlacedText& text = texts[i];
                        // Most paths repeat the same texts, and measuring one renders a whole 640
                        // by 480 picture, so each is measured once.
                        if (!seen.insert({text.text, text.x, text.right}).second) continue;
                        const int width = drawnWidth(draws[firstText + i]);
                        ASSERT_GT(width, 0) << "nothing drawn for \"" << text.text << "\"";
                        // `right` is the first column past the place: a text of 50 pixels at x 100
                        // fills columns 100 to 149 and just fits when `right` is 150.
                        EXPECT_LE(text.x + width, text.right)
                            << "\"" << text.text << "\" is " << width << " pixels from x "
                            << text.x;
                        // In whole percent, rounded down: 50 pixels in a place of 60 give 83.
                        const int share = 100 * width / (text.right - text.x);
                        if (share > widestShare) {
                            widestShare = share;
                            widest = text.text;
                        }
                    }
                }
            }
        }
    // Printed even when all is well, to show how much room is left before a longer wording stops
    // fitting.
    std::printf("%zu texts; the fullest takes %d%% of its place: \"%s\"\n", seen.size(),
                widestShare, widest.c_str());
}

}  // namespace
