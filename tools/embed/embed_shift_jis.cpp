// Build step: turns a UTF-8 list of "name<TAB>text" lines into a header of Shift-JIS
// byte-string constants, so that the game's texts stay readable in the source while
// the game itself holds code page 932 bytes. Lines starting with '#' are comments.
// In the text, "\t" stands for a tab and "\\" for a backslash.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/text.h"

namespace {

std::string unescape(const std::string& text) {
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

std::string cLiteral(const std::string& bytes) {
    std::string out = "\"";
    char hex[8];
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
            out += static_cast<char>(c);
        } else {
            std::snprintf(hex, sizeof hex, "\\%03o", c);
            out += hex;
        }
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: embed_shift_jis INPUT.tsv OUTPUT.h\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "embed_shift_jis: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream out;
    out << "#pragma once\n// Made from " << argv[1] << " at build time; edit that file instead.\n\n";
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            std::cerr << argv[1] << ":" << lineNumber << ": expected NAME<TAB>TEXT\n";
            return 1;
        }
        const std::string text = unescape(line.substr(tab + 1));
        const std::string bytes = platform::utf8ToShiftJis(text);
        if (platform::shiftJisToUtf8(bytes) != text) {
            std::cerr << argv[1] << ":" << lineNumber << ": text has no Shift-JIS form\n";
            return 1;
        }
        out << "inline constexpr char " << line.substr(0, tab) << "[] = " << cLiteral(bytes)
            << ";\n";
    }
    std::ofstream file(argv[2], std::ios::binary);
    file << out.str();
    return file ? 0 : 1;
}
