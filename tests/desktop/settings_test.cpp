// The saved settings file: what each kind of line reads as, what a save rewrites, and
// what happens to the file when it cannot be read, cannot be written, or the game is
// killed in the middle of a save.

#include "desktop/settings.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/atomic_file.h"
#include "desktop/config_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::ScaleMode;

// Builds expected settings from the four display values, taken in the order the fields are
// declared. Language and key bindings stay at their defaults, so a row that compares equal also
// proves they were not touched.
Settings make(bool fullscreen, platform::Size size, ScaleMode scale, int volume) {
    Settings settings;
    settings.display = {fullscreen, size, scale, volume};
    return settings;
}
// The rows below show what these hold: a window and not full screen, integer scale, volume 100 and
// no language chosen.
const Settings defaults;

// Default settings apart from the language, for rows whose text has only a language line.
Settings inLanguage(Language language) {
    Settings settings;
    settings.language = language;
    return settings;
}

// One settings text with everything the parser should make of it: the settings, and the complaints
// in the order of their lines.
struct ParseCase {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    std::string text;
    Settings want;
    // Whole messages, each with file name and line number; empty when every line is good.
    std::vector<std::string> problems;
};

class SettingsText : public testing::TestWithParam<ParseCase> {};

// The name s.ini is only a label for the messages; no file is opened. Bad entries still leave the
// text readable, and that flag is what separates a file with mistakes from one that is not text.
TEST_P(SettingsText, ReadsEveryGoodEntryAndNamesEveryBadLine) {
    const ParsedSettings parsed = parseSettings(GetParam().text, "s.ini");
    EXPECT_EQ(parsed.settings, GetParam().want);
    EXPECT_EQ(parsed.problems, GetParam().problems);
    EXPECT_TRUE(parsed.readable);
}

// EditorHabits packs in a byte order mark, CRLF line ends, a colon for the equals sign, quotes, a
// section heading and a last line without an end. Limits are tried one step outside: 101 and -1
// for the volume, 319 and 16385 for the width. A later good line replaces an earlier one, but a
// later bad one does not: 5 then 500 stays 5. The long line has 15 + 200 = 215 bytes, over the 199
// allowed, and its message quotes just the first 20.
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

// A text that fails this check is refused whole: the good scale line before the bad byte must not
// be taken either, and one message without a line number replaces those for single lines.
TEST(SettingsText, NotTextIsNotReadAtAll) {
    // The length 17 is given because a plain literal would end at the NUL: 15 bytes for the first
    // line, then the NUL and a line end. The last text breaks off a three-byte character after two
    // bytes.
    for (const std::string& text : {std::string("scale = smooth\n\0\n", 17),
                                    std::string("scale = smooth\nfullscreen = \xff\n"),
                                    std::string("music_volume = 5 \xE3\x81\n")}) {
        const ParsedSettings parsed = parseSettings(text, "s.ini");
        EXPECT_FALSE(parsed.readable);
        EXPECT_EQ(parsed.settings, defaults);
        EXPECT_EQ(parsed.problems,
                  std::vector<std::string>{"s.ini: not a text file (a NUL byte or not UTF-8)"});
    }
    // Characters beyond ASCII are fine as long as their UTF-8 is whole.
    EXPECT_TRUE(parseSettings("# 日本語のコメント\n", "s.ini").readable);
}

// A save in three parts: the text on disk, the settings at the time of saving, and the exact bytes
// that should result.
struct UpdateCase {
    const char* name;
    std::string text;
    // Compared with what the text itself says, so an entry counts as changed only where the two
    // differ.
    Settings after;
    std::string want;
};

class SettingsUpdate : public testing::TestWithParam<UpdateCase> {};

// Reading the old text gives the settings before the change, as load would in the game. The save
// then sees only the differences, which is why lines the player wrote by hand survive.
TEST_P(SettingsUpdate, RewritesOnlyTheChangedEntries) {
    const Settings before = parseSettings(GetParam().text, "s.ini").settings;
    EXPECT_EQ(updateSettingsText(GetParam().text, before, GetParam().after), GetParam().want);
    // The round trip: the new text has to read back as the settings that were saved, so nothing is
    // lost or written in a form the parser refuses.
    EXPECT_EQ(parseSettings(GetParam().want, "s.ini").settings, GetParam().after);
}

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
                       // Built in a lambda called on the spot, because the table needs an
                       // expression and the other helpers do not set bindings.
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

// Reads without translating anything, so that a changed line end would show in a comparison. A
// missing file gives an empty string and no error.
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces the whole file and closes it at once, which matters because the code under test opens
// it right after.
void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The tests from here on use real files. Each gets an empty folder of its own, and the settings
// folder kobbel inside it is made by the test or by the save.
class SettingsFolder : public testing::Test {
protected:
    void SetUp() override {
        // The process number keeps two test programs running at once apart, the test name two
        // tests within one program.
        root = fs::temp_directory_path() /
               ("kobbel-settings-" + std::to_string(getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    // Runs after failed checks too, so it cannot count on the state a test meant to leave.
    void TearDown() override {
        std::error_code error;
        // Gives the owner full rights back before deleting, for the read-only test. The error is
        // dropped on purpose, since the folder often does not exist.
        fs::permissions(root / "kobbel", fs::perms::owner_all, error);
        fs::remove_all(root);
    }
    fs::path root;
};

// Loading from a folder that is not there has to be silent and must not fail. The first save then
// makes the whole path.
TEST_F(SettingsFolder, MissingFolderGivesDefaultsAndIsMadeOnFirstSave) {
    SettingsFile file(root / "deeper" / "kobbel");
    testing::internal::CaptureStderr();
    EXPECT_EQ(file.load(), defaults);
    // Only fullscreen differs from the defaults.
    const Settings changed = make(true, {}, ScaleMode::integer, 100);
    file.save(changed);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Expects the full commented text of a new file, not just the changed line, by asking
    // updateSettingsText for it from an empty text.
    EXPECT_EQ(fileBytes(root / "deeper/kobbel/settings.ini"), updateSettingsText("", {}, changed));
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "deeper/kobbel"), {}), 1);
}

TEST_F(SettingsFolder, ProblemsGoToStandardErrorAndTheGoodEntriesAreKept) {
    fs::create_directories(root / "kobbel");
    writeBytes(root / "kobbel/settings.ini", "scale = smooth\nmusic_volume = loud\n");
    SettingsFile file(root / "kobbel");
    testing::internal::CaptureStderr();
    EXPECT_EQ(file.load(), make(false, {}, ScaleMode::smooth, 100));
    // The message is the parser's own, with the program name in front, the full path as the label
    // and a line end after it.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "kobbel: " + (root / "kobbel/settings.ini").string() +
                  ":2: music_volume: 'loud' is not a whole number from 0 (silent) to 100; "
                  "ignored\n");
}

// Saving over a file that load could not understand would destroy what the player has in it. The
// save therefore has to hold back although the settings did change.
TEST_F(SettingsFolder, AFileThatCannotBeReadIsNeverOverwritten) {
    struct Unreadable {
        const char* name;
        // Puts the unreadable thing at the given path; a plain function pointer is enough because
        // the lambdas capture nothing.
        void (*make)(const fs::path& file);
    };
    const Unreadable kinds[] = {
        {"not text", [](const fs::path& file) { writeBytes(file, "scale = smooth\n\xff\n"); }},
        {"a folder", [](const fs::path& file) { fs::create_directories(file / "inside"); }},
    };
    for (const Unreadable& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // Removes the result of the round before, which in one case is a folder where a file is
        // wanted.
        fs::remove_all(root / "kobbel");
        fs::create_directories(root / "kobbel");
        const fs::path path = root / "kobbel/settings.ini";
        kind.make(path);
        const std::string before = fs::is_regular_file(path) ? fileBytes(path) : "";
        SettingsFile file(root / "kobbel");
        testing::internal::CaptureStderr();
        EXPECT_EQ(file.load(), defaults);
        // Differs from the defaults in all four display values, so there is certainly something to
        // write.
        file.save(make(true, {1280, 960}, ScaleMode::smooth, 50));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(path.string()), std::string::npos) << said;
        // The message has to tell the player that the file was not touched, besides naming it.
        EXPECT_NE(said.find("left as it is"), std::string::npos) << said;
        if (fs::is_regular_file(path)) {
            EXPECT_EQ(fileBytes(path), before);
        }
        EXPECT_TRUE(fs::exists(path));
        // Counts the entries to make sure no half-finished temporary file stays behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(root / "kobbel"), {}), 1);
    }
}

// A game that cannot save must go on without repeating itself at each change of a setting.
TEST_F(SettingsFolder, AFolderThatCannotBeWrittenIsSaidOnceAndTheGamePlaysOn) {
    // A folder path through a plain file fails for root too; a read-only folder only
    // for others.
    writeBytes(root / "kobbel", "not a folder");
    // Making inner would need kobbel to be a folder, and it is a file.
    SettingsFile blocked(root / "kobbel" / "inner");
    testing::internal::CaptureStderr();
    EXPECT_EQ(blocked.load(), defaults);
    // Both saves go through the same object, which has to remember that it has already complained.
    blocked.save(make(true, {}, ScaleMode::integer, 100));
    blocked.save(make(false, {}, ScaleMode::integer, 100));
    const std::string said = testing::internal::GetCapturedStderr();
    // The message gives the folder wanted and then the part of the path that is in the way. The
    // search from position 0 accepts it only at the start of the output.
    EXPECT_EQ(said.rfind("kobbel: settings cannot be saved in " + (root / "kobbel/inner").string() +
                             ": " + (root / "kobbel").string() + " is not a folder",
                         0),
              0u)
        << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // The file in the way must not be removed to make room.
    EXPECT_EQ(fileBytes(root / "kobbel"), "not a folder");
}

// Loading needs only read permission and has to work; saving has to fail with a message and leave
// the old bytes. Exit status 3 means that root's rights could not be dropped, 4 a wrong load, 5 a
// changed file.
TEST_F(SettingsFolder, AReadOnlyFolderKeepsItsFile) {
    fs::create_directories(root / "kobbel");
    writeBytes(root / "kobbel/settings.ini", "scale = smooth\n");
    using fs::perms;
    // Lets a user other than the owner enter the test folder, as the child is one when the tests
    // run as root.
    fs::permissions(root, perms::owner_all | perms::others_read | perms::others_exec);
    // Reading and entering stay allowed, writing does not, so load succeeds and the save cannot
    // put a new file here.
    fs::permissions(root / "kobbel", perms::owner_read | perms::owner_exec | perms::others_read |
                                         perms::others_exec);
    // In a process of its own, as an ordinary user when the tests run as root (root writes
    // into read-only folders): its exit status and standard error are the verdict.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 &&
                (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
                std::_Exit(3);
            SettingsFile readOnly(root / "kobbel");
            const bool loaded = readOnly.load() == make(false, {}, ScaleMode::smooth, 100);
            readOnly.save(make(true, {}, ScaleMode::smooth, 100));
            const bool kept = fileBytes(root / "kobbel/settings.ini") == "scale = smooth\n";
            std::_Exit(!loaded ? 4 : !kept ? 5 : 0);
        },
        testing::ExitedWithCode(0), "^kobbel: cannot save settings in .*: Permission denied\n$");
}

// The file must at each moment hold either the old text or the new one, never a part. The child is
// killed at the callback, before the replacement, so the old text is expected byte for byte.
TEST_F(SettingsFolder, KilledBetweenWriteAndRenameTheOldFileStaysWhole) {
    const fs::path path = root / "settings.ini";
    const std::string old = "# mine\nscale = smooth\n";
    writeBytes(path, old);
    // The test process waits for the child and checks that the signal ended it, which also proves
    // that the callback was reached.
    EXPECT_EXIT(replaceFileAtomically(path, "scale = integer\nfullscreen = true\n",
                                      [] { std::raise(SIGKILL); }),
                testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(fileBytes(path), old);
    // The next save goes through and replaces it whole.
    EXPECT_EQ(replaceFileAtomically(path, "scale = integer\n"), "");
    EXPECT_EQ(fileBytes(path), "scale = integer\n");
}

// Covers the four cases in turn: absolute, relative and unset XDG_CONFIG_HOME, then no HOME
// either. Order matters, since each step builds on the variables the one before left.
TEST(SettingsFolderName, FollowsTheBaseDirectoryRules) {
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    const char* savedHome = std::getenv("HOME");
    // Kept as copies, since changing the environment can overwrite the text that getenv pointed
    // to.
    const std::string keepConfig = savedConfig ? savedConfig : "";
    const std::string keepHome = savedHome ? savedHome : "";
    setenv("HOME", "/home/player", 1);
    setenv("XDG_CONFIG_HOME", "/elsewhere", 1);
    EXPECT_EQ(settingsFolder(), fs::path("/elsewhere/kobbel"));
    // A relative path would depend on the folder the game was started from, so it counts as not
    // set.
    setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_EQ(settingsFolder(), fs::path("/home/player/.config/kobbel"));
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(settingsFolder(), fs::path("/home/player/.config/kobbel"));
    unsetenv("HOME");
    // An empty path tells the caller that there is no place for settings.
    EXPECT_EQ(settingsFolder(), fs::path());
    // Puts the environment back for later tests in the same process. Variables that were not set
    // at first are already unset here.
    if (savedConfig) setenv("XDG_CONFIG_HOME", keepConfig.c_str(), 1);
    if (savedHome) setenv("HOME", keepHome.c_str(), 1);
}

}  // namespace
