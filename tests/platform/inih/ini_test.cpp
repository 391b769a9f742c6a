// The stand-in for inih's string parser reads every line as inih itself
// does: the same entries handed on, the same first bad line.
#include <gtest/gtest.h>
#include <ini.h>

#include <string>
#include <vector>

// The macro gives the function in the included source another name, so both parsers can live in
// one program. <ini.h> must come before it, or the library's own declaration would be renamed too.
#define ini_parse_string standInIniParseString
#include "platform/inih/ini.cpp"
#undef ini_parse_string

namespace {

struct Reading {
    int result = 0;
    std::vector<std::string> entries;
};

// Flattens each entry to one string, so "[two]" and then "a = 2" is kept as "two|a|2" and a wrong
// section shows up as well as a wrong value.
int keep(void* user, const char* section, const char* name, const char* value) {
    auto& entries = *static_cast<std::vector<std::string>*>(user);
    entries.push_back(std::string(section) + "|" + name + "|" + value);
    // Zero tells the parser that the handler refused the entry, which it counts as an error on
    // that line; the entry has already been recorded by then.
    return std::string(name) != "refused";
}

template <typename Parse>
Reading read(Parse parse, const char* text) {
    Reading reading;
    reading.result = parse(text, keep, &reading.entries);
    return reading;
}

TEST(IniStandIn, ReadsAsInihDoes) {
    for (const char* text : {
             "a = b",
             "a=b",
             "a : b",
             "a:b=c",
             "  a  =  b  ",
             "a =",
             "= b",
             "a = \"q\"",
             "a = b ; comment",
             "a = b;not a comment",
             "a = ;x",
             "a = b # c",
             "a ;b = c",
             "; comment",
             "# comment",
             "[section]",
             "[section] ; comment",
             "[sec ; x]",
             "[section",
             "[a]b",
             "no separator",
             "refused = 1",
             "",
             "x = 1\nbad\ny = 2\nalso bad",
             "[one]\na = 1\n[two]\na = 2",
             "a = 1\r\nb = 2\r\n",
         }) {
        // The macro is undefined again here, so this name means the library's parser, whose answer
        // serves as the expected one.
        const Reading inih = read(ini_parse_string, text);
        const Reading standIn = read(standInIniParseString, text);
        EXPECT_EQ(standIn.result, inih.result) << text;
        EXPECT_EQ(standIn.entries, inih.entries) << text;
    }
}

}  // namespace
