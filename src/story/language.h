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

// The first language of a preference list that the game has texts for: a list such as
// "de:ja:en" (the desktop's LANGUAGE, the browser's languages) or one locale name such
// as "ja_JP.UTF-8". C and POSIX mean Japanese, the game's own texts. A list that names
// only other languages means English; nullopt when it names none.
std::optional<Language> preferredLanguage(std::string_view list);
