/*
 * Walks the text line by line, trims each line and sorts it into comment, section header or entry,
 * and hands entries to the handler with the latest section name, which is empty before the first
 * header. A bad line does not stop the walk; the number of the first one is the result.
 */
#include "ini.h"

#include <string>
#include <string_view>

namespace {

constexpr std::string_view blanks = " \t\r\n\f\v";

std::string_view trimmed(std::string_view text) {
    const size_t start = text.find_first_not_of(blanks);
    // Text of blanks alone has no start to cut from, so it becomes empty here.
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(blanks) - start + 1);
}

// An inline comment starts at a ';' that follows a blank.
std::string_view withoutComment(std::string_view text) {
    // Starts at 1 since a first character has no blank before it: "b ;c" is cut to "b ", while
    // "b;c" stays whole.
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] == ';' && blanks.find(text[i - 1]) != std::string_view::npos)
            return text.substr(0, i);
    }
    return text;
}

}  // namespace

extern "C" int ini_parse_string(const char* string, ini_handler handler, void* user) {
    std::string section;
    std::string_view rest = string;
    int number = 0;
    int firstError = 0;
    while (!rest.empty()) {
        ++number;
        const size_t end = rest.find('\n');
        std::string_view line = trimmed(rest.substr(0, end));
        // The last line may lack its newline; then all that is left is removed, which ends the
        // loop.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        bool bad = false;
        // A ';' after a blank ends the line, even before its ']' or its separator.
        const std::string_view code = withoutComment(line);
        if (line.front() == '[') {
            const size_t close = code.find(']');
            if (close == std::string_view::npos) {
                bad = true;
            } else {
                section = std::string(line.substr(1, close - 1));
            }
        } else {
            // The first of either sign splits the entry: "a: b=c" gives the name "a" and the value
            // "b=c".
            const size_t separator = code.find_first_of("=:");
            if (separator == std::string_view::npos) {
                bad = true;
            } else {
                const std::string name(trimmed(line.substr(0, separator)));
                // The blank after the separator counts: "a = ;x" holds an empty value.
                const std::string valueText(trimmed(withoutComment(line.substr(separator + 1))));
                // A handler that answers 0 marks its line bad, but later entries still reach it.
                bad = handler(user, section.c_str(), name.c_str(), valueText.c_str()) == 0;
            }
        }
        if (bad && firstError == 0) firstError = number;
    }
    return firstError;
}
