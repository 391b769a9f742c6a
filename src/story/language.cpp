#include "story/language.h"

#include <cctype>
#include <string>

Language textLanguage = Language::japanese;

std::optional<Language> languageNamed(std::string_view name) {
    if (name == "ja") return Language::japanese;
    if (name == "en") return Language::english;
    return std::nullopt;
}

const char* languageName(Language language) {
    return language == Language::english ? "en" : "ja";
}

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

std::optional<Language> preferredLanguage(std::string_view list) {
    bool named = false;  // a list of only colons names nothing
    while (!list.empty()) {
        const size_t colon = list.find(':');
        const std::string_view entry = list.substr(0, colon);
        named = named || !entry.empty();
        if (const auto language = tableFor(entry)) return language;
        list.remove_prefix(colon == std::string_view::npos ? list.size() : colon + 1);
    }
    if (named) return Language::english;
    return std::nullopt;
}
