// Build step: turns a UTF-8 list of "name<TAB>text" lines into a header of Shift-JIS
// byte-string constants, so that the game's texts stay readable in the source while
// the game itself holds code page 932 bytes. Lines starting with '#' are comments.
// In the text, "\t" stands for a tab and "\\" for a backslash.
//
// --ascii: the table's encoding is plain ASCII (the English texts): any other character
// fails the build. --namespace NAME: the constants go into that namespace, so that two
// tables with the same names can meet in one file.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/encoding/cp932.h"
#include "table_escapes.h"

namespace {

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

// The 1-based column of the first byte that is not ASCII, or 0 when there is none.
size_t firstNonAscii(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80) return i + 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool asciiOnly = false;
    std::string space;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--ascii") {
            asciiOnly = true;
        } else if (arg == "--namespace" && i + 1 < argc) {
            space = argv[++i];
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2) {
        std::cerr << "usage: embed_shift_jis [--ascii] [--namespace NAME] INPUT.tsv OUTPUT.h\n";
        return 2;
    }
    const std::string& input = files[0];
    std::ifstream in(input);
    if (!in) {
        std::cerr << "embed_shift_jis: cannot read " << input << "\n";
        return 1;
    }
    std::ostringstream out;
    out << "#pragma once\n// Made from " << input << " at build time; edit that file instead.\n\n";
    if (!space.empty()) out << "namespace " << space << " {\n\n";
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            std::cerr << input << ":" << lineNumber << ": expected NAME<TAB>TEXT\n";
            return 1;
        }
        const std::string text = unescapeTableText(line.substr(tab + 1));
        if (const size_t column = asciiOnly ? firstNonAscii(text) : 0; column != 0) {
            std::cerr << input << ":" << lineNumber << ": text is not plain ASCII (byte " << column
                      << " of the text)\n";
            return 1;
        }
        const std::string bytes = platform::cp932::fromUtf8(text);
        if (platform::cp932::toUtf8(bytes) != text) {
            std::cerr << input << ":" << lineNumber << ": text has no Shift-JIS form\n";
            return 1;
        }
        out << "inline constexpr char " << line.substr(0, tab) << "[] = " << cLiteral(bytes)
            << ";\n";
    }
    if (!space.empty()) out << "\n}  // namespace " << space << "\n";
    std::ofstream file(files[1], std::ios::binary);
    file << out.str();
    return file ? 0 : 1;
}
