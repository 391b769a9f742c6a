#include "desktop/command_line.h"

#include <getopt.h>

#include <iterator>
#include <string_view>
#include <vector>

namespace {

// One row per option: its long name, its value's name (null for none), its help line,
// and what it does to the command line (false: the value is not one it takes).
struct OptionRow {
    const char* name;
    char shortName;  // 0 for none
    const char* valueName;
    const char* help;
    bool (*apply)(CommandLine& line, std::string_view value);
};

const OptionRow optionRows[] = {
    {"help", 'h', nullptr, "show this help and exit",
     [](CommandLine& line, std::string_view) {
         line.action = CommandLine::Action::help;
         return true;
     }},
    {"version", 'V', nullptr, "show the version and exit",
     [](CommandLine& line, std::string_view) {
         line.action = CommandLine::Action::version;
         return true;
     }},
    {"fullscreen", 0, nullptr, "start fullscreen",
     [](CommandLine& line, std::string_view) {
         line.fullscreen = true;
         return true;
     }},
    {"window", 0, nullptr, "start in a window",
     [](CommandLine& line, std::string_view) {
         line.fullscreen = false;
         return true;
     }},
    {"scale", 0, "integer|smooth",
     "integer: whole multiples, sharp pixels; smooth: fill the window",
     [](CommandLine& line, std::string_view value) {
         line.scale = platform::scaleModeNamed(value);
         return line.scale.has_value();
     }},
    {"content", 0, "DIR", "play the content folder DIR (holding Image/ and マップ/)",
     [](CommandLine& line, std::string_view value) {
         if (value.empty()) return false;
         line.contentFolder = std::string(value);
         return true;
     }},
    {"mute", 0, nullptr, "play without sound",
     [](CommandLine& line, std::string_view) {
         line.mute = true;
         return true;
     }},
    {"record", 0, "FILE", "write the game keys pressed, frame by frame, to the key script FILE",
     [](CommandLine& line, std::string_view value) {
         if (value.empty()) return false;
         line.recordFile = std::string(value);
         return true;
     }},
    {"replay", 0, "FILE", "play the key script FILE; the game keys pressed are ignored",
     [](CommandLine& line, std::string_view value) {
         if (value.empty()) return false;
         line.replayFile = std::string(value);
         return true;
     }},
    {"language", 0, "ja|en", "the texts in Japanese or English (default: the desktop's)",
     [](CommandLine& line, std::string_view value) {
         line.language = languageNamed(value);
         return line.language.has_value();
     }},
};

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// getopt_long returns a long option's row as this code plus the row's index: past every
// short option's letter.
constexpr int firstLongCode = 0x100;

// The option getopt_long stopped at as the player wrote it: optopt holds a short option's
// letter, a long option's code, or 0 for an unknown long option (then only `given`, the
// word itself, names it).
std::string optionWritten(const char* given) {
    if (optopt >= firstLongCode) return std::string("--") + optionRows[optopt - firstLongCode].name;
    if (optopt > 0) return std::string("-") + static_cast<char>(optopt);
    return given;
}

}  // namespace

CommandLine parseCommandLine(int argc, char** argv) {
    std::vector<option> longOptions;
    std::string shortOptions = ":";  // ':' reports a missing value apart from an unknown option
    for (const OptionRow& row : optionRows) {
        const int index = static_cast<int>(&row - optionRows);
        longOptions.push_back({row.name, row.valueName ? required_argument : no_argument, nullptr,
                               firstLongCode + index});
        if (row.shortName != 0) {
            shortOptions += row.shortName;
            if (row.valueName) shortOptions += ':';
        }
    }
    longOptions.push_back({nullptr, 0, nullptr, 0});

    CommandLine line;
    auto fail = [&line](std::string error) {
        line.action = CommandLine::Action::fail;
        line.error = std::move(error);
        return line;
    };
    // getopt_long keeps its place in globals: start afresh, and keep its own messages off.
    optind = 0;
    opterr = 0;
    int code;
    while ((code = getopt_long(argc, argv, shortOptions.c_str(), longOptions.data(), nullptr)) !=
           -1) {
        const char* given = argv[optind - 1];
        const std::string named = optionWritten(given);
        // A '?' with a long option's code: a value given to an option that takes none.
        if (code == '?' && optopt >= firstLongCode)
            return fail("option " + quoted(named) + " takes no value");
        if (code == '?') return fail("unknown option " + quoted(named));
        if (code == ':') return fail("option " + quoted(named) + " needs a value");
        const OptionRow* row = nullptr;
        for (const OptionRow& candidate : optionRows) {
            const int index = static_cast<int>(&candidate - optionRows);
            if (code == firstLongCode + index ||
                (candidate.shortName != 0 && code == candidate.shortName))
                row = &candidate;
        }
        if (row == nullptr) return fail("unknown option " + quoted(given));
        const std::string_view value = optarg != nullptr && row->valueName ? optarg : "";
        if (!row->apply(line, value)) {
            return fail("invalid value " + quoted(value) + " for --" + row->name + " (" +
                        row->valueName + ")");
        }
        // --help and --version win over whatever else is given.
        if (line.action != CommandLine::Action::play) return line;
    }
    if (optind < argc) return fail("unexpected argument " + quoted(argv[optind]));
    return line;
}

std::string usageText(const char* program) {
    std::string text = "Usage: " + std::string(program) + " [OPTION]...\n";
    text += "Kobbel, a living treasure chest, sneaks through a royal castle.\n\n";
    for (const OptionRow& row : optionRows) {
        std::string left =
            row.shortName != 0 ? std::string("  -") + row.shortName + ", " : std::string("      ");
        left += "--" + std::string(row.name);
        if (row.valueName) left += " " + std::string(row.valueName);
        // Display width: the help texts are UTF-8 but the option column is ASCII.
        if (left.size() < 30)
            left.resize(30, ' ');
        else
            left += "  ";
        text += left + row.help + "\n";
    }
    text +=
        "\nKeys: arrow keys move, Z starts and turns pages, Esc starts a new game,\n"
        "F11 or Alt+Enter toggles fullscreen. A gamepad's d-pad or left stick moves,\n"
        "A or Start is Z, Back is Esc. Keys are rebound in the settings file.\n"
#ifdef _WIN32
        "Settings are kept in %APPDATA%\\kobbel\\settings.ini; options apply to one run and\n"
        "are not saved.\n";
#else
        "Settings are kept in $XDG_CONFIG_HOME/kobbel/settings.ini (~/.config/kobbel/ when\n"
        "XDG_CONFIG_HOME is unset); options apply to one run and are not saved.\n";
#endif
    return text;
}
