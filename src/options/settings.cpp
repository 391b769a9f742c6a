#include "options/settings.h"

#include <utf8.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>

namespace {

// The longest line read: inih's limit (INI_MAX_LINE, less the terminating NUL), which
// settings files written for the earlier builds kept to.
constexpr std::size_t longestLine = 199;

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
// The C library's blanks (isspace), which an INI line is trimmed of.
constexpr std::string_view iniBlanks = " \t\n\v\f\r";

std::string_view trimmed(std::string_view text, std::string_view blanks) {
    const auto start = text.find_first_not_of(blanks);
    if (start == text.npos) return {};
    return text.substr(start, text.find_last_not_of(blanks) - start + 1);
}

// Where the first of `stops` is in `text`, or a ';' after a blank (an inline comment),
// or else its end.
std::size_t iniStop(std::string_view text, std::string_view stops) {
    bool afterBlank = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (stops.find(text[i]) != stops.npos || (afterBlank && text[i] == ';')) return i;
        afterBlank = iniBlanks.find(text[i]) != iniBlanks.npos;
    }
    return text.size();
}

std::optional<int> wholeNumber(std::string_view text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// One row per setting: its key, the values it takes (for messages and the comment
// above it in a new file), how it reads a value (false: not one it takes), and how it
// writes the current one (empty: nothing to write yet).
struct Entry {
    const char* key;
    const char* takes;
    bool (*read)(std::string_view value, Settings& settings);
    std::string (*write)(const Settings& settings);
    // For an entry that may be left out: what the game does then. A new file shows such an
    // entry commented out, so that it names every entry.
    const char* whenLeftOut = nullptr;
};

bool readTruth(std::string_view value, bool& truth) {
    if (value == "true" || value == "yes" || value == "on" || value == "1") {
        truth = true;
    } else if (value == "false" || value == "no" || value == "off" || value == "0") {
        truth = false;
    } else {
        return false;
    }
    return true;
}

const Entry entries[] = {
    {"fullscreen", "true or false",
     [](std::string_view value, Settings& settings) {
         return readTruth(value, settings.display.fullscreen);
     },
     [](const Settings& settings) {
         return std::string(settings.display.fullscreen ? "true" : "false");
     }},
    {"window_size", "WIDTHxHEIGHT, at least 320x240, at most 16384x16384",
     [](std::string_view value, Settings& settings) {
         const auto x = value.find('x');
         if (x == value.npos) return false;
         const auto width = wholeNumber(value.substr(0, x));
         const auto height = wholeNumber(value.substr(x + 1));
         if (!width || !height || *width < platform::minimumWindowWidth ||
             *height < platform::minimumWindowHeight || *width > 16384 || *height > 16384)
             return false;
         settings.display.windowSize = {*width, *height};
         return true;
     },
     [](const Settings& settings) {
         const platform::Size size = settings.display.windowSize;
         if (size.width <= 0 || size.height <= 0) return std::string();
         return std::to_string(size.width) + "x" + std::to_string(size.height);
     }},
    {"scale", "integer (whole multiples, sharp pixels) or smooth (fills the window)",
     [](std::string_view value, Settings& settings) {
         const auto mode = platform::scaleModeNamed(value);
         if (mode) settings.display.scale = *mode;
         return mode.has_value();
     },
     [](const Settings& settings) {
         return std::string(platform::scaleModeName(settings.display.scale));
     }},
    {"music_volume", "a whole number from 0 (silent) to 100",
     [](std::string_view value, Settings& settings) {
         const auto volume = wholeNumber(value);
         if (!volume || *volume < 0 || *volume > 100) return false;
         settings.display.musicVolume = *volume;
         return true;
     },
     [](const Settings& settings) { return std::to_string(settings.display.musicVolume); }},
    {"pause_on_focus_loss", "true or false",
     [](std::string_view value, Settings& settings) {
         return readTruth(value, settings.pauseOnFocusLoss);
     },
     [](const Settings& settings) {
         return std::string(settings.pauseOnFocusLoss ? "true" : "false");
     },
     nullptr},
    {"language", "ja (Japanese) or en (English)",
     [](std::string_view value, Settings& settings) {
         // A value it does not take leaves the choice to the desktop.
         const auto language = languageNamed(value);
         if (language) settings.language = language;
         return language.has_value();
     },
     [](const Settings& settings) {
         return settings.language ? std::string(languageName(*settings.language)) : std::string();
     },
     "the desktop's language"},
};

const Entry* entryFor(std::string_view key) {
    for (const Entry& entry : entries) {
        if (key == entry.key) return &entry;
    }
    return nullptr;
}

// Bindings: keys_ or pad_ and an action's name, and keys_pause. They are kept as written;
// the game writes one only when the player binds it on the options screen.
constexpr std::string_view keysPrefix = "keys_";
constexpr std::string_view padPrefix = "pad_";
constexpr std::string_view pauseName = "pause";
struct Binding {
    std::vector<platform::BindingEntry> Settings::*list = nullptr;
    int action = -1;
};
Binding bindingFor(std::string_view key) {
    for (const auto& [prefix, list] : {std::pair{keysPrefix, &Settings::keyBindings},
                                       std::pair{padPrefix, &Settings::padBindings}}) {
        if (key.substr(0, prefix.size()) != prefix) continue;
        const std::string_view name = key.substr(prefix.size());
        if (list == &Settings::keyBindings && name == pauseName)
            return {list, platform::pauseAction};
        const int action = platform::gameActionIndex(name);
        return action >= 0 ? Binding{list, action} : Binding{};
    }
    return {};
}
// Every binding's key, in the order a new line for it is added.
std::vector<std::string> bindingKeys() {
    std::vector<std::string> keys;
    for (const std::string_view prefix : {keysPrefix, padPrefix}) {
        for (const platform::GameAction& action : platform::gameActions())
            keys.push_back(std::string(prefix) + action.name);
    }
    keys.push_back(std::string(keysPrefix) + std::string(pauseName));
    return keys;
}

// What one line of the file says.
struct Line {
    enum class Kind { nothing, entry, malformed, tooLong } kind = Kind::nothing;
    std::string key;  // for a malformed line, the line itself
    std::string value;
};

// Each line is read on its own, so that a bad line is reported with its number and costs
// nothing but itself; an indented line is one like any other, not the continuation of the
// line before.
Line readLine(std::string_view text) {
    Line line;
    const auto start = text.find_first_not_of(" \t\r");
    if (start == text.npos) return line;
    text.remove_prefix(start);
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (text.size() > longestLine) {
        line.kind = Line::Kind::tooLong;
        line.key = std::string(text.substr(0, 20)) + "...";
        return line;
    }
    const IniLine read = readIniLine(text);
    if (read.malformed ||
        (!read.entry && text.front() != '[' && text.front() != ';' && text.front() != '#')) {
        line.kind = Line::Kind::malformed;
        line.key = text;
        return line;
    }
    if (!read.entry) return line;
    line.kind = Line::Kind::entry;
    line.key = read.name;
    line.value = read.value;
    // A value in double quotes, as TOML writes it, means the same.
    if (line.value.size() >= 2 && line.value.front() == '"' && line.value.back() == '"')
        line.value = line.value.substr(1, line.value.size() - 2);
    return line;
}

// Calls `visit(number, text, line)` for every line of `text`, numbered from 1.
template <typename Visit>
void forEachLine(std::string_view text, Visit visit) {
    // A byte-order mark some editors write is not part of the first line.
    if (text.substr(0, 3) == byteOrderMark) text.remove_prefix(3);
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view lineText = text.substr(0, end);
        visit(++number, lineText, readLine(lineText));
        if (end == text.npos) break;
        text.remove_prefix(end + 1);
    }
}

// Text a person can edit: no NUL byte, and valid UTF-8 (no overlong form, no surrogate,
// nothing past U+10FFFF, no sequence cut short).
bool isText(std::string_view text) {
    return text.find('\0') == text.npos && utf8::is_valid(text.begin(), text.end());
}

std::string settingLine(const Entry& entry, const Settings& settings) {
    return std::string(entry.key) + " = " + entry.write(settings);
}

}  // namespace

IniLine readIniLine(std::string_view line) {
    IniLine read;
    if (line.substr(0, 3) == byteOrderMark) line.remove_prefix(3);
    line = trimmed(line, iniBlanks);
    if (line.empty() || line.front() == ';' || line.front() == '#') return read;
    if (line.front() == '[') {
        const std::size_t close = 1 + iniStop(line.substr(1), "]");
        read.malformed = close == line.size() || line[close] != ']';
        return read;
    }
    const std::size_t separator = iniStop(line, "=:");
    if (separator == line.size() || line[separator] == ';') {
        read.malformed = true;
        return read;
    }
    read.entry = true;
    read.name = trimmed(line.substr(0, separator), iniBlanks);
    const std::string_view value = line.substr(separator + 1);
    read.value = trimmed(value.substr(0, iniStop(value, "")), iniBlanks);
    return read;
}

std::string boundNames(const std::vector<platform::BindingEntry>& entries, int action) {
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (entry->action == action) return entry->keyNames;
    }
    return {};
}

ParsedSettings parseSettings(std::string_view text, std::string_view fileName) {
    ParsedSettings parsed;
    const std::string where(fileName);
    if (!isText(text)) {
        parsed.readable = false;
        parsed.problems.push_back(where + ": not a text file (a NUL byte or not UTF-8)");
        return parsed;
    }
    forEachLine(text, [&](int number, std::string_view, const Line& line) {
        const std::string at = where + ":" + std::to_string(number) + ": ";
        switch (line.kind) {
            case Line::Kind::nothing:
                break;
            case Line::Kind::tooLong:
                parsed.problems.push_back(at + line.key + ": line longer than " +
                                          std::to_string(longestLine) + " bytes; ignored");
                break;
            case Line::Kind::malformed:
                parsed.problems.push_back(at + line.key + ": not a \"key = value\" line; ignored");
                break;
            case Line::Kind::entry:
                if (const Entry* entry = entryFor(line.key)) {
                    // A value it does not take leaves the entry as it was: its default,
                    // or what an earlier line of the same key set.
                    if (!entry->read(line.value, parsed.settings)) {
                        parsed.problems.push_back(at + line.key + ": '" + line.value + "' is not " +
                                                  entry->takes + "; ignored");
                    }
                } else if (const Binding binding = bindingFor(line.key); binding.list) {
                    // A binding's names are checked later, and a problem names its line.
                    (parsed.settings.*binding.list)
                        .push_back({binding.action, line.value, at + line.key});
                } else {
                    parsed.problems.push_back(at + line.key + ": unknown setting; ignored");
                }
                break;
        }
    });
    return parsed;
}

std::string updateSettingsText(std::string_view text, const Settings& before,
                               const Settings& after) {
    if (text.empty()) {
        std::string file =
            "# kobbel's settings: \"key = value\" lines, \"#\" starts a comment. The game\n"
            "# rewrites only the lines of settings changed while playing (the options\n"
            "# screen, F11, a resize).\n";
        for (const Entry& entry : entries) {
            if (!entry.write(after).empty())
                file += "\n# " + std::string(entry.takes) + "\n" + settingLine(entry, after) + "\n";
            else if (entry.whenLeftOut != nullptr)
                file += "\n# " + std::string(entry.takes) + "; left out: " + entry.whenLeftOut +
                        "\n# " + entry.key + " =\n";
        }
        file +=
            "\n# Keys: one or more SDL key names for each, separated by commas, for example\n"
            "# keys_up = Up, W   or   keys_confirm = Z, Space, Keypad 5. Today's keys are:\n";
        for (const platform::GameAction& action : platform::gameActions()) {
            file +=
                "# " + std::string(keysPrefix) + action.name + " = " + action.defaultKeyName + "\n";
        }
        file += "# keys_pause = " + std::string(platform::pauseDefaultKeyNames) +
                "\n\n# Pad buttons: SDL's names (a, b, x, y, back, start, leftshoulder,\n"
                "# rightshoulder, dpup, dpdown, dpleft, dpright, ...). Today's buttons are:\n";
        for (const platform::GameAction& action : platform::gameActions()) {
            file += "# " + std::string(padPrefix) + action.name + " = " + action.defaultPadButtons +
                    "\n";
        }
        return file;
    }
    // Every key the game may write, with its value in a set of settings.
    std::vector<std::pair<std::string, std::function<std::string(const Settings&)>>> written;
    for (const Entry& entry : entries) written.emplace_back(entry.key, entry.write);
    for (const std::string& key : bindingKeys()) {
        const Binding binding = bindingFor(key);
        written.emplace_back(key, [binding](const Settings& settings) {
            return boundNames(settings.*binding.list, binding.action);
        });
    }
    // The line that counts for each key is its last one.
    std::vector<std::string> lines;
    std::vector<int> keyOfLine;  // its index in `written`, -1 for none
    forEachLine(text, [&](int, std::string_view lineText, const Line& line) {
        lines.emplace_back(lineText);
        const auto key = std::find_if(written.begin(), written.end(),
                                      [&](const auto& key) { return key.first == line.key; });
        keyOfLine.push_back(line.kind == Line::Kind::entry && key != written.end()
                                ? static_cast<int>(key - written.begin())
                                : -1);
    });
    const bool bom = text.substr(0, 3) == byteOrderMark;
    bool changed = false;
    std::vector<bool> dropped(lines.size(), false);
    for (size_t k = 0; k < written.size(); ++k) {
        const auto& [key, write] = written[k];
        const std::string value = write(after);
        if (value == write(before)) continue;
        changed = true;
        const auto last = std::find(keyOfLine.rbegin(), keyOfLine.rend(), static_cast<int>(k));
        if (value.empty()) {
            // Back to its default: every line of it goes, or an earlier one would count.
            for (size_t i = 0; i < lines.size(); ++i) {
                if (keyOfLine[i] == static_cast<int>(k)) dropped[i] = true;
            }
        } else if (last != keyOfLine.rend()) {
            std::string& line = lines[keyOfLine.rend() - last - 1];
            const bool crlf = !line.empty() && line.back() == '\r';
            line = key + " = " + value + (crlf ? "\r" : "");
        } else {
            lines.push_back(key + " = " + value);
            dropped.push_back(false);
        }
    }
    if (!changed) return std::string(text);
    std::string file = bom ? "\xEF\xBB\xBF" : "";
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!dropped[i]) file += lines[i] + "\n";
    }
    return file;
}
