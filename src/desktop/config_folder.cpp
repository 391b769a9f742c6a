#include "desktop/config_folder.h"

#include <cstdlib>

std::filesystem::path settingsFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is to be ignored, as the base directory rules say.
    if (config != nullptr && config[0] == '/') return std::filesystem::path(config) / "kobbel";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0')
        return std::filesystem::path(home) / ".config" / "kobbel";
    return {};
}

std::string settingsFolderProblem(const std::filesystem::path& folder) {
    // The nearest folder that exists decides: everything below it is made on the first save.
    for (std::filesystem::path part = folder; !part.empty(); part = part.parent_path()) {
        std::error_code error;
        const auto status = std::filesystem::status(part, error);
        if (error && error != std::errc::no_such_file_or_directory &&
            error != std::errc::not_a_directory)
            return part.string() + ": " + error.message();
        if (std::filesystem::is_directory(status)) return {};
        if (std::filesystem::exists(status)) return part.string() + " is not a folder";
        if (part == part.parent_path()) break;
    }
    return {};
}
