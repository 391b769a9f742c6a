#include "desktop/language_choice.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Which table a locale name such as "ja_JP.UTF-8", "en_GB", "C.UTF-8" or "POSIX" asks
// for; nullopt for a language the game has no texts in.
std::optional<Language> tableFor(std::string_view locale) {
    if (locale.empty()) return std::nullopt;
    std::string code(locale.substr(0, locale.find_first_of("_.@")));
    // The C locale is the untranslated program, and the game's own texts are Japanese.
    if (code == "C" || code == "POSIX") return Language::japanese;
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (code == "ja") return Language::japanese;
    if (code == "en") return Language::english;
    return std::nullopt;
}

}  // namespace

Language desktopLanguage(const EnvironmentLookup& lookup) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(name);
        if (value == nullptr) continue;
        bool named = false;  // a value of only colons names nothing, as if unset
        std::string_view list = value;
        while (!list.empty()) {
            const size_t colon = list.find(':');
            const std::string_view entry = list.substr(0, colon);
            named = named || !entry.empty();
            if (const auto language = tableFor(entry)) return *language;
            list.remove_prefix(colon == std::string_view::npos ? list.size() : colon + 1);
        }
        if (named) return Language::english;
    }
    return Language::japanese;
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
