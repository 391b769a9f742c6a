#pragma once
// The player's settings as "key = value" text that people edit by hand: the desktop's
// settings file, the browser's stored settings. A bad line costs only its own entry; a
// save rewrites only the lines of the settings that changed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rules/display.h"
#include "platform/rules/key_bindings.h"
#include "story/language.h"

struct Settings {
    platform::DisplayOptions display;
    // keys_up, keys_confirm, ..., keys_pause as written; their names are checked when the
    // window opens. keys_pause has the action pauseAction.
    std::vector<platform::BindingEntry> keyBindings;
    // pad_up, pad_confirm, ... as written: the pad's button names.
    std::vector<platform::BindingEntry> padBindings;
    std::optional<Language> language;  // unset: the desktop's language
    bool pauseOnFocusLoss = true;
    bool operator==(const Settings&) const = default;
};

struct ParsedSettings {
    Settings settings;
    // One line each, "FILE:LINE: KEY: what is wrong; what is used instead".
    std::vector<std::string> problems;
    // False when the text is not text at all (a NUL byte, not UTF-8): nothing was read.
    bool readable = true;
};

// The keys (or pad buttons) bound to an action as the last entry for it writes them;
// empty when no entry names it.
std::string boundNames(const std::vector<platform::BindingEntry>& entries, int action);

// One line read the INI way (as inih reads it with its default options): "name = value"
// or "name: value" is an entry, name and value trimmed of blanks; a ';' or '#' first, and
// a ';' after a blank anywhere, start a comment; "[section]" holds no entry. A byte-order
// mark before the line is passed over.
struct IniLine {
    bool malformed = false;  // neither an entry, a section, a comment nor blank
    bool entry = false;
    std::string name;
    std::string value;
    bool operator==(const IniLine&) const = default;
};
IniLine readIniLine(std::string_view line);

// Reads settings text; every entry that is missing or wrong keeps its default.
ParsedSettings parseSettings(std::string_view text, std::string_view fileName);

// The file's text with the entries whose value differs from `before` rewritten in their
// lines (or added at the end), and the lines of entries `after` no longer sets (a binding
// or the language put back to its default) taken out; comments and every other line stay
// as the player wrote them. An empty `text` gives a whole new file.
std::string updateSettingsText(std::string_view text, const Settings& before,
                               const Settings& after);
