#pragma once
// Which language the game's texts are drawn in: the command line's, else the settings
// file's, else the desktop's, from the locale variables every Linux program reads.

#include <functional>
#include <optional>

#include "story/language.h"

// Looks a variable up by name; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// On Windows the user's interface languages decide (`lookup` is not asked). Elsewhere the
// first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set and not empty decides:
// Japanese for ja, C or POSIX, English for any other language, Japanese when none is
// set. LANGUAGE may list several languages ("de:ja:en"); the first one the game has
// texts for wins, and a list of only other languages means English.
Language desktopLanguage(const EnvironmentLookup& lookup);

// The option given on the command line wins, then the settings file, then the desktop.
Language chooseLanguage(std::optional<Language> option, std::optional<Language> setting,
                        const EnvironmentLookup& lookup);
// The same over this process's environment.
Language chooseLanguage(std::optional<Language> option, std::optional<Language> setting);
