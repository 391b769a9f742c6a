#pragma once
// The text tables' escapes: a backslash keeps the next character as it is, and `\t` is a
// tab. The build's header maker and the browser's text-line maker read the tables alike.

#include <string>

inline std::string unescapeTableText(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
            out += text[i] == 't' ? '\t' : text[i];
        } else {
            out += text[i];
        }
    }
    return out;
}
