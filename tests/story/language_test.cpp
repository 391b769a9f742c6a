// Which language a list of preferred languages means: the rule the desktop (its locale
// variables) and the browser (its languages) share.

#include "story/language.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct ListCase {
    const char* list;
    std::optional<Language> want;
};

class PreferredLanguage : public testing::TestWithParam<ListCase> {};

TEST_P(PreferredLanguage, FirstWithTextsElseEnglishWhenAnyIsNamed) {
    EXPECT_EQ(preferredLanguage(GetParam().list), GetParam().want) << GetParam().list;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PreferredLanguage,
    testing::Values(
        ListCase{"", std::nullopt}, ListCase{":::", std::nullopt},
        ListCase{"ja_JP.UTF-8", Language::japanese}, ListCase{"en_GB.UTF-8", Language::english},
        ListCase{"C.UTF-8", Language::japanese}, ListCase{"POSIX", Language::japanese},
        ListCase{"de:fr", Language::english},  // only others: English
        ListCase{"de:ja:en", Language::japanese}, ListCase{"de::EN_us", Language::english},
        ListCase{"ja@latin", Language::japanese}, ListCase{"jav", Language::english}));  // not ja

}  // namespace
