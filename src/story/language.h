#pragma once
// The language of the texts the game draws. Japanese is the game's own; English is a
// second table of the same texts, drawn in the same windows at the same steps.

#include <optional>
#include <string_view>

enum class Language { japanese, english };

// Chosen once at start-up. It only picks the table of texts; a new game keeps it.
extern Language textLanguage;

// "ja" or "en", as the command line and the settings file name them; nullopt otherwise.
std::optional<Language> languageNamed(std::string_view name);
const char* languageName(Language language);
