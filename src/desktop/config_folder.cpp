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
