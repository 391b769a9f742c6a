#include "desktop/config_folder.h"

#include <cstdlib>

#include "platform/path_text.h"

#ifdef _WIN32
#include "platform/windows/desktop_machine.h"

std::filesystem::path settingsFolder() {
    const std::filesystem::path appData = platform::windows::roamingAppDataFolder();
    return appData.empty() ? appData : appData / "kobbel";
}
#else
std::filesystem::path settingsFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is to be ignored, as the base directory rules say.
    if (config != nullptr && config[0] == '/') return std::filesystem::path(config) / "kobbel";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0')
        return std::filesystem::path(home) / ".config" / "kobbel";
    return {};
}
#endif

std::string settingsFolderProblem(const std::filesystem::path& folder) {
    // The nearest folder that exists decides: everything below it is made on the first save.
    for (std::filesystem::path part = folder; !part.empty(); part = part.parent_path()) {
        std::error_code error;
        const auto status = std::filesystem::status(part, error);
        if (error && error != std::errc::no_such_file_or_directory &&
            error != std::errc::not_a_directory)
            return pathText(part) + ": " + error.message();
        if (std::filesystem::is_directory(status)) return {};
        if (std::filesystem::exists(status)) return pathText(part) + " is not a folder";
        if (part == part.parent_path()) break;
    }
    return {};
}
