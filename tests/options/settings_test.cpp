// The settings text: what each kind of line reads as, and what a save rewrites.

#include "options/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::ScaleMode;

// Runs parseSettings and updateSettingsText on in-memory text and checks the settings, the problem
// messages and the rewritten text. A parse row states what the good lines give and which lines are
// reported; the two plain tests check that text holding a NUL or malformed UTF-8 is refused whole.
// An update row parses its text for the settings before, asks for the change to the settings
// after, and parses the expected text again, so reading and writing must agree.
Settings make(bool fullscreen, platform::Size size, ScaleMode scale, int volume) {
    Settings settings;
    settings.display = {fullscreen, size, scale, volume};
    return settings;
}
// What a text with no accepted entry must parse to. LastLineCounts expects it as well: its second
// line sets scale to integer, the default, so nothing of the earlier smooth may remain.
const Settings defaults;

Settings inLanguage(Language language) {
    Settings settings;
    settings.language = language;
    return settings;
}

struct ParseCase {
    // Becomes the end of the test's name, so it must be unique within its table and made of ASCII
    // letters, digits or underscores.
    const char* name;
    std::string text;
    Settings want;
    // Word for word and in line order, one message for each ignored line, counting lines from 1.
    // Comments and a [section] heading are passed over without one, as EditorHabits shows.
    std::vector<std::string> problems;
};

class SettingsText : public testing::TestWithParam<ParseCase> {};

TEST_P(SettingsText, ReadsEveryGoodEntryAndNamesEveryBadLine) {
    const ParsedSettings parsed = parseSettings(GetParam().text, "s.ini");
    EXPECT_EQ(parsed.settings, GetParam().want);
    EXPECT_EQ(parsed.problems, GetParam().problems);
    EXPECT_TRUE(parsed.readable);
}

// EditorHabits packs a byte order mark, CRLF ends, a colon for the equals sign, yes for true,
// quotes and a last line without a newline into one text. ValuesOutOfRange steps just past the
// limits: 101 over 100, 319 under 320, 16385 over 16384. A bad value does not reset its key: 5
// followed by 500 leaves 5. In LineTooLong the second line has 15 + 200 = 215 bytes, over the
// limit of 199, so the volume stays at its default of 100.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsText,
    testing::Values(
        ParseCase{"Empty", "", defaults, {}},
        ParseCase{"Everything",
                  "# mine\nfullscreen = true\nwindow_size = 1280x960\nscale = smooth\n"
                  "music_volume = 0\n",
                  make(true, {1280, 960}, ScaleMode::smooth, 0),
                  {}},
        ParseCase{"EditorHabits",
                  "\xEF\xBB\xBF; comment\r\n  fullscreen: yes ; inline\r\n\tscale = \"smooth\"\r\n"
                  "[window]\r\nmusic_volume=7",
                  make(true, {}, ScaleMode::smooth, 7),
                  {}},
        ParseCase{"LastLineCounts", "scale = smooth\nscale = integer\n", defaults, {}},
        ParseCase{"English", "language = en\n", inLanguage(Language::english), {}},
        ParseCase{"Japanese", "language = \"ja\"\n", inLanguage(Language::japanese), {}},
        // Unset, so the desktop's language is used.
        ParseCase{"UnknownLanguage",
                  "language = fr\n",
                  defaults,
                  {"s.ini:1: language: 'fr' is not ja (Japanese) or en (English); ignored"}},
        ParseCase{"MalformedLine",
                  "music_volume = 40\nfullscreen true\nscale = smooth\n",
                  make(false, {}, ScaleMode::smooth, 40),
                  {"s.ini:2: fullscreen true: not a \"key = value\" line; ignored"}},
        ParseCase{"UnknownKey",
                  "volume = 3\nmusic_volume = 3\n",
                  make(false, {}, ScaleMode::integer, 3),
                  {"s.ini:1: volume: unknown setting; ignored"}},
        ParseCase{"ValuesOutOfRange",
                  "music_volume = 101\nwindow_size = 319x240\nwindow_size = 640x\n"
                  "fullscreen = maybe\nscale = 2\nmusic_volume = -1\nwindow_size = 16385x480\n"
                  "scale = smooth\n",
                  make(false, {}, ScaleMode::smooth, 100),
                  {"s.ini:1: music_volume: '101' is not a whole number from 0 (silent) to 100; "
                   "ignored",
                   "s.ini:2: window_size: '319x240' is not WIDTHxHEIGHT, at least 320x240, at "
                   "most 16384x16384; ignored",
                   "s.ini:3: window_size: '640x' is not WIDTHxHEIGHT, at least 320x240, at most "
                   "16384x16384; ignored",
                   "s.ini:4: fullscreen: 'maybe' is not true or false; ignored",
                   "s.ini:5: scale: '2' is not integer (whole multiples, sharp pixels) or smooth "
                   "(fills the window); ignored",
                   "s.ini:6: music_volume: '-1' is not a whole number from 0 (silent) to 100; "
                   "ignored",
                   "s.ini:7: window_size: '16385x480' is not WIDTHxHEIGHT, at least 320x240, at "
                   "most 16384x16384; ignored"}},
        ParseCase{"BadValueKeepsAnEarlierGoodOne",
                  "music_volume = 5\nmusic_volume = 500\n",
                  make(false, {}, ScaleMode::integer, 5),
                  {"s.ini:2: music_volume: '500' is not a whole number from 0 (silent) to 100; "
                   "ignored"}},
        ParseCase{"LineTooLong",
                  "scale = smooth\nmusic_volume = " + std::string(200, '1') + "\n",
                  make(false, {}, ScaleMode::smooth, 100),
                  {"s.ini:2: music_volume = 11111...: line longer than 199 bytes; ignored"}}),
    [](const auto& info) { return info.param.name; });

TEST(SettingsText, NotTextIsNotReadAtAll) {
    // The length 17 is spelled out because a string built from the bare literal would end at the
    // NUL, leaving only the good line. The last text breaks off a three-byte sequence, so a
    // newline stands where the third byte belongs.
    for (const std::string& text : {std::string("scale = smooth\n\0\n", 17),
                                    std::string("scale = smooth\nfullscreen = \xff\n"),
                                    std::string("music_volume = 5 \xE3\x81\n")}) {
        const ParsedSettings parsed = parseSettings(text, "s.ini");
        EXPECT_FALSE(parsed.readable);
        // The first two texts open with a valid scale = smooth line; it must not be applied, as no
        // part of a refused text counts.
        EXPECT_EQ(parsed.settings, defaults);
        EXPECT_EQ(parsed.problems,
                  std::vector<std::string>{"s.ini: not a text file (a NUL byte or not UTF-8)"});
    }
    EXPECT_TRUE(parseSettings("# 日本語のコメント\n", "s.ini").readable);
}

// Only well-formed UTF-8 is text: each sequence in the shortest form, of a code point
// that is a character.
TEST(SettingsText, TextIsWellFormedUtf8) {
    struct Case {
        const char* name;
        std::string bytes;
        bool text;
    };
    // Refused sequences sit close to accepted ones: ED 9F BF is U+D7FF, while ED A0 80 would be
    // the surrogate U+D800; E0 9F BF would spell U+07FF, which fits in two bytes. The literal cut
    // short before ASCII is split so that its letter a is not read as another hex digit of the
    // escape.
    for (const Case& c : {
             Case{"ascii", "a", true},
             Case{"two bytes", "\xC3\xA9", true},
             Case{"three bytes", "\xE3\x81\x82", true},
             Case{"four bytes", "\xF0\x9F\x98\x80", true},
             Case{"last before surrogates", "\xED\x9F\xBF", true},
             Case{"first after surrogates", "\xEE\x80\x80", true},
             Case{"U+10FFFF", "\xF4\x8F\xBF\xBF", true},
             Case{"overlong NUL", "\xC0\x80", false},
             Case{"overlong slash", "\xC1\xAF", false},
             Case{"overlong three bytes", "\xE0\x9F\xBF", false},
             Case{"overlong four bytes", "\xF0\x8F\xBF\xBF", false},
             Case{"high surrogate", "\xED\xA0\x80", false},
             Case{"low surrogate", "\xED\xBF\xBF", false},
             Case{"past U+10FFFF", "\xF4\x90\x80\x80", false},
             Case{"lead byte F5", "\xF5\x80\x80\x80", false},
             Case{"lead byte FF", "\xFF", false},
             Case{"lone continuation", "\x80", false},
             Case{"two bytes cut short", "\xC3", false},
             Case{"three bytes cut short", "\xE3\x81", false},
             Case{"four bytes cut short", "\xF0\x9F\x98", false},
             Case{"cut short before ASCII",
                  "\xE3\x81"
                  "a",
                  false},
             Case{"NUL", std::string("\0", 1), false},
         }) {
        // The bytes go into a comment line, so the encoding check must cover comments too. A
        // sequence cut short is followed here by the newline, not by the end of the text.
        EXPECT_EQ(parseSettings("# " + c.bytes + "\nscale = smooth\n", "s.ini").readable, c.text)
            << c.name;
    }
}

struct UpdateCase {
    const char* name;
    std::string text;
    Settings after;
    std::string want;
};

class SettingsUpdate : public testing::TestWithParam<UpdateCase> {};

TEST_P(SettingsUpdate, RewritesOnlyTheChangedEntries) {
    // Parsed from the same text because an entry is rewritten when before and after differ, not
    // when its line differs from after. The rejected music_volume = 400 therefore stays in the
    // file: the volume is 100 on both sides.
    const Settings before = parseSettings(GetParam().text, "s.ini").settings;
    EXPECT_EQ(updateSettingsText(GetParam().text, before, GetParam().after), GetParam().want);
    // Reading the expected text back must give the requested settings, which also catches a row
    // whose want and after disagree.
    EXPECT_EQ(parseSettings(GetParam().want, "s.ini").settings, GetParam().after);
}

// An empty text gets the whole commented template. Where window_size stands twice, only the last
// line is rewritten, as that one counts; the rewritten fullscreen line loses its inline comment.
// Both keys_confirm lines go when the key returns to its default, since leaving the first would
// bring X back. A last line without a newline stays so when nothing changed, but is ended before
// an entry is appended.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsUpdate,
    testing::Values(
        UpdateCase{"NewFile", "", make(true, {1280, 960}, ScaleMode::integer, 100),
                   "# kobbel's settings: \"key = value\" lines, \"#\" starts a comment. The "
                   "game\n# rewrites only the lines of settings changed while playing (the "
                   "options\n# screen, F11, a resize).\n\n# true or false\nfullscreen = true\n\n"
                   "# WIDTHxHEIGHT, at least 320x240, at most 16384x16384\nwindow_size = "
                   "1280x960\n\n# integer (whole multiples, sharp pixels) or smooth (fills the "
                   "window)\nscale = integer\n\n# a whole number from 0 (silent) to 100\n"
                   "music_volume = 100\n\n# true or false\npause_on_focus_loss = true\n"
                   "\n# ja (Japanese) or en (English); left out: the desktop's language\n"
                   "# language =\n"
                   "\n# Keys: one or more SDL key names for each, separated by commas, for "
                   "example\n# keys_up = Up, W   or   keys_confirm = Z, Space, Keypad 5. Today's "
                   "keys are:\n# keys_up = Up\n# keys_down = Down\n# keys_left = Left\n"
                   "# keys_right = Right\n# keys_confirm = Z\n# keys_new_game = Escape\n"
                   "# keys_pause = P, Pause\n\n# Pad buttons: SDL's names (a, b, x, y, back, "
                   "start, leftshoulder,\n# rightshoulder, dpup, dpdown, dpleft, dpright, ...). "
                   "Today's buttons are:\n# pad_up = dpup\n# pad_down = dpdown\n"
                   "# pad_left = dpleft\n# pad_right = dpright\n# pad_confirm = a, start\n"
                   "# pad_new_game = back\n"},
        // A binding the options screen made is written in its line; one put back to its
        // default, and the language put back to the desktop's, leave the file.
        UpdateCase{"BindingWrittenAndDefaultsDropped",
                   "# mine\nkeys_up = W\nlanguage = en\nkeys_confirm = X\nkeys_confirm = Y\n",
                   [] {
                       Settings settings;
                       settings.keyBindings = {{0, "I", "s.ini:2: keys_up"}};
                       return settings;
                   }(),
                   "# mine\nkeys_up = I\n"},
        UpdateCase{"NothingChanged", "# mine\nscale = smooth\nextra",
                   make(false, {}, ScaleMode::smooth, 100), "# mine\nscale = smooth\nextra"},
        UpdateCase{"ChangedLinesInPlaceTheRestKept",
                   "\xEF\xBB\xBF# mine\r\nfullscreen = no   ; F11 changes this\r\nbogus = 1\r\n"
                   "music_volume = 400\r\nwindow_size=640x480\r\nwindow_size = 1280x960\r\n",
                   make(true, {1920, 1440}, ScaleMode::integer, 100),
                   "\xEF\xBB\xBF# mine\r\nfullscreen = true\r\nbogus = 1\r\nmusic_volume = 400\r\n"
                   "window_size=640x480\r\nwindow_size = 1920x1440\r\n"},
        UpdateCase{"MissingEntryAppended", "scale = smooth",
                   make(false, {800, 600}, ScaleMode::smooth, 100),
                   "scale = smooth\nwindow_size = 800x600\n"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
