#include "story/language.h"

Language textLanguage = Language::japanese;

std::optional<Language> languageNamed(std::string_view name) {
    if (name == "ja") return Language::japanese;
    if (name == "en") return Language::english;
    return std::nullopt;
}

const char* languageName(Language language) {
    return language == Language::english ? "en" : "ja";
}
