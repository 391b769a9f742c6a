// The game's command line: what each good line sets, and the one-line reason for each
// bad one (the game then prints the usage on stderr and exits with status 2).

#include "desktop/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/param_names.h"

namespace {

using Action = CommandLine::Action;
using platform::ScaleMode;

// Lays the arguments out as main receives them, with the program name first. The vector is taken
// by value so that data() gives writable char pointers, which stay good until the parse has
// returned.
CommandLine parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "kobbel");
    // Pointers are collected only after the insert above, because inserting can move the strings
    // and leave earlier pointers dangling.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    // argv ends in a null pointer that argc leaves out: for --mute alone, argc is 2 and argv holds
    // 3 entries.
    argv.push_back(nullptr);
    return parseCommandLine(static_cast<int>(arguments.size()), argv.data());
}

// One row of the table of accepted lines. An empty optional means the option was not given, so the
// parser has to leave the field unset and not fill in a default.
struct GoodLine {
    std::vector<std::string> arguments;
    Action action;
    // Three states: true from --fullscreen, false from --window, empty when neither is given.
    std::optional<bool> fullscreen;
    std::optional<ScaleMode> scale;
    std::optional<std::string> content;
    bool mute;
    // Has a default so that rows without --language can leave it out.
    std::optional<Language> language = {};
};

class GoodCommandLine : public testing::TestWithParam<GoodLine> {};

// Compares each field, so a row also proves that an option leaves the other fields alone.
TEST_P(GoodCommandLine, SetsWhatItSays) {
    const GoodLine& want = GetParam();
    const CommandLine line = parse(want.arguments);
    // If a good line is refused, the parser's own reason is printed with the failure.
    EXPECT_EQ(line.action, want.action) << line.error;
    EXPECT_EQ(line.fullscreen, want.fullscreen);
    EXPECT_EQ(line.scale, want.scale);
    EXPECT_EQ(line.contentFolder, want.content);
    EXPECT_EQ(line.mute, want.mute);
    EXPECT_EQ(line.language, want.language);
}

// When --fullscreen and --window are both given the later one wins, so that row expects false. A
// value may follow as its own argument or after an equals sign. --full and --sc are accepted
// because each begins only one option name.
INSTANTIATE_TEST_SUITE_P(
    Table, GoodCommandLine,
    testing::Values(
        GoodLine{{}, Action::play, {}, {}, {}, false},
        GoodLine{{"--help"}, Action::help, {}, {}, {}, false},
        GoodLine{{"-h"}, Action::help, {}, {}, {}, false},
        GoodLine{{"--version"}, Action::version, {}, {}, {}, false},
        GoodLine{{"-V"}, Action::version, {}, {}, {}, false},
        // --help wins over a bad option after it.
        GoodLine{{"--help", "--bogus"}, Action::help, {}, {}, {}, false},
        GoodLine{{"--fullscreen"}, Action::play, true, {}, {}, false},
        GoodLine{{"--window"}, Action::play, false, {}, {}, false},
        GoodLine{{"--fullscreen", "--window"}, Action::play, false, {}, {}, false},
        GoodLine{{"--scale", "smooth"}, Action::play, {}, ScaleMode::smooth, {}, false},
        GoodLine{{"--scale=integer"}, Action::play, {}, ScaleMode::integer, {}, false},
        // Unique abbreviations, as getopt_long allows.
        GoodLine{{"--full", "--sc=smooth"}, Action::play, true, ScaleMode::smooth, {}, false},
        GoodLine{{"--content", "some/folder"}, Action::play, {}, {}, "some/folder", false},
        GoodLine{{"--content=マップ集"}, Action::play, {}, {}, "マップ集", false},
        GoodLine{{"--language", "en"}, Action::play, {}, {}, {}, false, Language::english},
        GoodLine{{"--language=ja"}, Action::play, {}, {}, {}, false, Language::japanese},
        GoodLine{{"--mute", "--window", "--scale", "integer"},
                 Action::play,
                 false,
                 ScaleMode::integer,
                 {},
                 true}),
    [](const auto& info) { return commandLineName(info.index, info.param.arguments); });

// One refused line with the exact reason expected, without program name or line end.
struct BadLine {
    std::vector<std::string> arguments;
    std::string error;
};

class BadCommandLine : public testing::TestWithParam<BadLine> {};

// The text is compared whole, so rewording a message in the parser means changing its row here.
TEST_P(BadCommandLine, FailsWithOneLineNamingTheFault) {
    const CommandLine line = parse(GetParam().arguments);
    EXPECT_EQ(line.action, Action::fail);
    EXPECT_EQ(line.error, GetParam().error);
}

// A bare --scale at the end has no value at all, while --scale= has an empty one, and the two get
// different messages. Language codes are matched by case: en is accepted, EN is not. After a lone
// -- even --mute is an ordinary argument, and the game takes none.
INSTANTIATE_TEST_SUITE_P(
    Table, BadCommandLine,
    testing::Values(BadLine{{"--bogus"}, "unknown option '--bogus'"},
                    BadLine{{"-x"}, "unknown option '-x'"},
                    BadLine{{"--scale"}, "option '--scale' needs a value"},
                    BadLine{{"--scale", "big"}, "invalid value 'big' for --scale (integer|smooth)"},
                    BadLine{{"--scale="}, "invalid value '' for --scale (integer|smooth)"},
                    BadLine{{"--content="}, "invalid value '' for --content (DIR)"},
                    BadLine{{"--mute=yes"}, "option '--mute' takes no value"},
                    BadLine{{"--language", "de"}, "invalid value 'de' for --language (ja|en)"},
                    BadLine{{"--language", "EN"}, "invalid value 'EN' for --language (ja|en)"},
                    // "--" ends the options: what follows is an argument.
                    BadLine{{"content"}, "unexpected argument 'content'"},
                    BadLine{{"--", "--mute"}, "unexpected argument '--mute'"}),
    [](const auto& info) { return commandLineName(info.index, info.param.arguments); });

// A new option has to be added to this list by hand; the test cannot notice one that is absent
// from both the list and the usage text.
TEST(Usage, NamesEveryOptionAndWhereSettingsLive) {
    const std::string usage = usageText("kobbel");
    for (const char* option :
         {"--help", "--version", "--fullscreen", "--window", "--scale integer|smooth",
          "--content DIR", "--mute", "--language ja|en"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    // rfind with position 0 can match only at the very start, so this checks how the text begins
    // without searching the rest.
    EXPECT_EQ(usage.rfind("Usage: kobbel [OPTION]...\n", 0), 0u);
    EXPECT_NE(usage.find("$XDG_CONFIG_HOME/kobbel/settings.ini"), std::string::npos);
}

}  // namespace
