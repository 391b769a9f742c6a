// The saved settings file: what happens to it when it cannot be read, cannot be written,
// or the game is killed in the middle of a save.

#include "desktop/settings_file.h"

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

// Fills the display settings by position, so the argument order has to follow the order of the
// fields. What is not passed, such as the language, keeps its default. An empty size stands for no
// saved window size.
Settings make(bool fullscreen, platform::Size size, ScaleMode scale, int volume) {
    Settings settings;
    settings.display = {fullscreen, size, scale, volume};
    return settings;
}
// What load has to return whenever the file gives nothing usable.
const Settings defaults;

// Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as an empty
// string, so a comparison with expected text still fails.
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The unnamed stream is closed at the end of the statement, so the bytes are in the file before
// the next step reads it. Old content is replaced.
void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Works in a folder named after the process and the test, so runs side by side do not meet.
class SettingsFolder : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("kobbel-settings-" + std::to_string(getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        std::error_code error;
        // The read-only test takes away write permission, without which an ordinary user cannot
        // delete what is inside. Many tests make no such folder, so the error goes into a variable
        // and is ignored where the other form would throw.
        fs::permissions(root / "kobbel", fs::perms::owner_all, error);
        fs::remove_all(root);
    }
    fs::path root;
};

// Two levels of folder are missing, and save has to make both. The silent standard error shows
// that a first start is not reported as a problem.
TEST_F(SettingsFolder, MissingFolderGivesDefaultsAndIsMadeOnFirstSave) {
    SettingsFile file(root / "deeper" / "kobbel");
    testing::internal::CaptureStderr();
    EXPECT_EQ(file.load(), defaults);
    const Settings changed = make(true, {}, ScaleMode::integer, 100);
    file.save(changed);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The expected text starts from an empty file and default settings, just what load found.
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
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "kobbel: " + (root / "kobbel/settings.ini").string() +
                  ":2: music_volume: 'loud' is not a whole number from 0 (silent) to 100; "
                  "ignored\n");
}

// load has to come before save here: it is load that finds the file unreadable, and the same
// object must then refuse to save.
TEST_F(SettingsFolder, AFileThatCannotBeReadIsNeverOverwritten) {
    struct Unreadable {
        const char* name;
        void (*make)(const fs::path& file);
    };
    // The byte FF never occurs in UTF-8, which spoils the first kind although its first line is
    // good. The second puts a folder, not empty, where the file belongs.
    const Unreadable kinds[] = {
        {"not text", [](const fs::path& file) { writeBytes(file, "scale = smooth\n\xff\n"); }},
        {"a folder", [](const fs::path& file) { fs::create_directories(file / "inside"); }},
    };
    for (const Unreadable& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // Starts each kind afresh; the folder left from one would get in the way of the next.
        fs::remove_all(root / "kobbel");
        fs::create_directories(root / "kobbel");
        const fs::path path = root / "kobbel/settings.ini";
        kind.make(path);
        // Only a plain file has bytes to compare; for the folder the check below is that it still
        // exists.
        const std::string before = fs::is_regular_file(path) ? fileBytes(path) : "";
        SettingsFile file(root / "kobbel");
        testing::internal::CaptureStderr();
        EXPECT_EQ(file.load(), defaults);
        file.save(make(true, {1280, 960}, ScaleMode::smooth, 50));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(path.string()), std::string::npos) << said;
        EXPECT_NE(said.find("left as it is"), std::string::npos) << said;
        if (fs::is_regular_file(path)) {
            EXPECT_EQ(fileBytes(path), before);
        }
        EXPECT_TRUE(fs::exists(path));
        // One entry means that no temporary file was left beside the old one.
        EXPECT_EQ(std::distance(fs::directory_iterator(root / "kobbel"), {}), 1);
    }
}

TEST_F(SettingsFolder, AFolderThatCannotBeWrittenIsSaidOnceAndTheGamePlaysOn) {
    // A folder path through a plain file fails for root too; a read-only folder only
    // for others.
    writeBytes(root / "kobbel", "not a folder");
    // The parent is a plain file, so this folder can neither exist nor be made.
    SettingsFile blocked(root / "kobbel" / "inner");
    testing::internal::CaptureStderr();
    EXPECT_EQ(blocked.load(), defaults);
    blocked.save(make(true, {}, ScaleMode::integer, 100));
    // The second save fails for the same reason and must add nothing to standard error.
    blocked.save(make(false, {}, ScaleMode::integer, 100));
    const std::string said = testing::internal::GetCapturedStderr();
    // Searching backwards from position 0 matches only at the start, so this message has to come
    // first.
    EXPECT_EQ(said.rfind("kobbel: settings cannot be saved in " + (root / "kobbel/inner").string() +
                             ": " + (root / "kobbel").string() + " is not a folder",
                         0),
              0u)
        << said;
    // One line end for a load and two saves: the fault is told once for each object, not once for
    // each save.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(fileBytes(root / "kobbel"), "not a folder");
}

// The child process reports by exit status: 3 if it could not give up root's rights, 4 if load
// gave wrong settings, 5 if the file changed, 0 if all went well. Groups are dropped before the
// user, since after setuid the process may no longer change them.
TEST_F(SettingsFolder, AReadOnlyFolderKeepsItsFile) {
    fs::create_directories(root / "kobbel");
    writeBytes(root / "kobbel/settings.ini", "scale = smooth\n");
    using fs::perms;
    // The child may run as another user, who needs to pass through this folder to reach the one
    // inside.
    fs::permissions(root, perms::owner_all | perms::others_read | perms::others_exec);
    // Nobody may write here, not even the owner, so no new file can be made beside the old one.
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

// The callback passed to the save runs before the new file takes the old one's place. Raising
// SIGKILL there ends the child with no chance to clean up, much like a crash or power cut at that
// moment.
TEST_F(SettingsFolder, KilledBetweenWriteAndRenameTheOldFileStaysWhole) {
    const fs::path path = root / "settings.ini";
    const std::string old = "# mine\nscale = smooth\n";
    writeBytes(path, old);
    // The kill hits only the child; the test process goes on and looks at the same file.
    EXPECT_EXIT(replaceFileAtomically(path, "scale = integer\nfullscreen = true\n",
                                      [] { std::raise(SIGKILL); }),
                testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(fileBytes(path), old);
    // The next save goes through and replaces it whole.
    EXPECT_EQ(replaceFileAtomically(path, "scale = integer\n"), "");
    EXPECT_EQ(fileBytes(path), "scale = integer\n");
}

// An absolute XDG_CONFIG_HOME wins, a relative one is ignored, and without it the folder is
// .config under HOME. With neither variable the path is empty.
TEST(SettingsFolderName, FollowsTheBaseDirectoryRules) {
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copies are needed because setenv may make the pointers from getenv invalid. Afterwards those
    // pointers serve only to tell whether a variable was set.
    const std::string keepConfig = savedConfig ? savedConfig : "";
    const std::string keepHome = savedHome ? savedHome : "";
    setenv("HOME", "/home/player", 1);
    setenv("XDG_CONFIG_HOME", "/elsewhere", 1);
    EXPECT_EQ(settingsFolder(), fs::path("/elsewhere/kobbel"));
    setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_EQ(settingsFolder(), fs::path("/home/player/.config/kobbel"));
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(settingsFolder(), fs::path("/home/player/.config/kobbel"));
    unsetenv("HOME");
    EXPECT_EQ(settingsFolder(), fs::path());
    // Both variables are unset by now, so one that was unset at the start needs nothing done.
    if (savedConfig) setenv("XDG_CONFIG_HOME", keepConfig.c_str(), 1);
    if (savedHome) setenv("HOME", keepHome.c_str(), 1);
}

}  // namespace
