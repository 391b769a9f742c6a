#pragma once
// What the desktop program asks of Windows before the game starts, in plain C++ types:
// only platform/windows/ includes Windows' headers.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform::windows {

// The user's roaming application data folder (%APPDATA%); empty when Windows names none.
std::filesystem::path roamingAppDataFolder();

// The user's interface languages, most preferred first, as a list of locale names such as
// "ja_JP:en_US"; empty when Windows names none.
std::string userInterfaceLanguages();

// Writes `text` to a new file beside `target`, flushed to the disk, and puts it in
// `target`'s place in one step (ReplaceFileW; MoveFileExW when there is no `target` yet).
// `beforeReplace` runs between the two. Empty on success, else what failed.
std::string replaceFileAtomically(const std::filesystem::path& target, std::string_view text,
                                  const std::function<void()>& beforeReplace);

// Shows a start-up fault in a message box, for a player who started the game from
// Explorer and sees no terminal.
void showFaultBox(const std::string& utf8Text);

// Shows what --help or --version answers in a message box.
void showInformationBox(const std::string& utf8Text);

// Whether standard output (or error) leads anywhere: a window program started from
// Explorer, a shortcut or a console's prompt has none; one whose output is piped or
// redirected has, and says what it has to say there instead of in a box.
bool hasStandardOutput();
bool hasStandardError();

}  // namespace platform::windows
