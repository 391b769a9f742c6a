#include "desktop/language_choice.h"

#include <cstdlib>
#include <optional>

#ifdef _WIN32
#include "platform/windows/desktop_machine.h"
#endif

Language desktopLanguage(const EnvironmentLookup& lookup) {
#ifdef _WIN32
    // Windows' own list of the user's interface languages decides, by the same rule.
    (void)lookup;
    if (const auto language = preferredLanguage(platform::windows::userInterfaceLanguages()))
        return *language;
    return Language::japanese;
#else
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(name);
        if (value == nullptr) continue;
        // A value of only colons names nothing, as if unset.
        if (const auto language = preferredLanguage(value)) return *language;
    }
    return Language::japanese;
#endif
}

Language chooseLanguage(std::optional<Language> option, std::optional<Language> setting,
                        const EnvironmentLookup& lookup) {
    if (option) return *option;
    if (setting) return *setting;
    return desktopLanguage(lookup);
}

Language chooseLanguage(std::optional<Language> option, std::optional<Language> setting) {
    return chooseLanguage(option, setting, [](const char* name) { return std::getenv(name); });
}
