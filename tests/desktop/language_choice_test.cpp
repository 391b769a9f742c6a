// The language the texts are drawn in: the command line's, the settings file's, or the
// one the desktop asks for through the locale variables.

#include "desktop/language_choice.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

// Each row is a small environment and the language it should give. LANGUAGE is asked first, then
// LC_ALL, LC_MESSAGES and LANG.
TEST(DesktopLanguage, FollowsTheLocaleVariablesInTheirUsualOrder) {
    struct Case {
        std::map<std::string, std::string> variables;
        Language expected;
    };
    const Language ja = Language::japanese;
    const Language en = Language::english;
    // With nothing set, or with C or POSIX, the answer is Japanese; a real locale for a language
    // the game lacks gives English. A deciding variable is final: LC_ALL=C gives Japanese although
    // LANG asks for English, and LANGUAGE=fr:de gives English although LANG is Japanese.
    const Case cases[] = {
        {{}, ja},
        {{{"LANG", "ja_JP.UTF-8"}}, ja},
        {{{"LANG", "ja"}}, ja},
        {{{"LANG", "en_US.UTF-8"}}, en},
        {{{"LANG", "en_GB"}}, en},
        {{{"LANG", "de_DE.UTF-8"}}, en},
        {{{"LANG", "jv_ID.UTF-8"}}, en},  // Javanese is not Japanese
        {{{"LANG", "C"}}, ja},
        {{{"LANG", "C.UTF-8"}}, ja},
        {{{"LANG", "POSIX"}}, ja},
        // Set but empty counts as unset.
        {{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, en},
        {{{"LANGUAGE", ":"}, {"LANG", "ja_JP.UTF-8"}}, ja},
        // The first one set decides.
        {{{"LC_ALL", "en_GB.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, en},
        {{{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "en_US.UTF-8"}}, ja},
        {{{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, ja},
        {{{"LANGUAGE", "en"}, {"LC_ALL", "ja_JP.UTF-8"}}, en},
        {{{"LANGUAGE", "ja"}, {"LANG", "en_US.UTF-8"}}, ja},
        // LANGUAGE lists languages by preference: the first the game has wins.
        {{{"LANGUAGE", "de:ja:en"}}, ja},
        {{{"LANGUAGE", "en_GB:en"}, {"LANG", "ja_JP.UTF-8"}}, en},
        {{{"LANGUAGE", "fr:de"}, {"LANG", "ja_JP.UTF-8"}}, en},
        {{{"LANGUAGE", "ja_JP@mod"}}, ja},
    };
    for (const Case& c : cases) {
        // Lists the row's variables in the trace, since the rows have no names.
        std::string shown;
        for (const auto& [name, value] : c.variables) shown += name + "=" + value + " ";
        SCOPED_TRACE(shown);
        // Stands in for getenv: null for an unset variable, an empty string for one set to
        // nothing. The pointers stay good because the map outlives the call.
        const Language chosen = desktopLanguage([&](const char* name) -> const char* {
            const auto found = c.variables.find(name);
            return found == c.variables.end() ? nullptr : found->second.c_str();
        });
        // Comparing names makes a failure print words; the std::string ensures that text is
        // compared, not pointers.
        EXPECT_EQ(languageName(chosen), std::string(languageName(c.expected)));
    }
}

// Each source is set against a different one of lower rank, so a wrong order changes the answer.
TEST(LanguageChoice, TheOptionWinsThenTheSettingThenTheDesktop) {
    const Language ja = Language::japanese;
    const Language en = Language::english;
    // A desktop that has only LANG set, to English.
    const auto english = [](const char* name) -> const char* {
        return std::string(name) == "LANG" ? "en_US.UTF-8" : nullptr;
    };
    const auto nothing = [](const char*) -> const char* { return nullptr; };
    EXPECT_EQ(chooseLanguage(ja, en, english), ja);
    EXPECT_EQ(chooseLanguage(en, ja, nothing), en);
    // Without an option the saved Japanese has to beat the English desktop.
    EXPECT_EQ(chooseLanguage(std::nullopt, ja, english), ja);
    EXPECT_EQ(chooseLanguage(std::nullopt, en, nothing), en);
    EXPECT_EQ(chooseLanguage(std::nullopt, std::nullopt, english), en);
    // With no source at all, Japanese is the fallback.
    EXPECT_EQ(chooseLanguage(std::nullopt, std::nullopt, nothing), ja);
}
