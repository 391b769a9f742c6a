// The settings' line reader reads every line as inih, the INI reader the settings were
// read with before, does with its default options: the same entry, the same bad lines.
#include <gtest/gtest.h>
#include <ini.h>

#include <random>
#include <string>

#include "options/settings.h"

namespace {

// inih calls this for a name and value it has read. The section is ignored, as a line on its own
// never follows one. inih takes a zero return for an error, so returning 1 leaves `malformed` to
// its own parsing.
int keep(void* user, const char*, const char* name, const char* value) {
    auto& line = *static_cast<IniLine*>(user);
    line.entry = true;
    line.name = name;
    line.value = value;
    return 1;
}

// ini_parse_string returns 0 when all went well and the number of the first bad line otherwise, so
// for a single line anything but 0 means malformed. When `keep` is not called, as for a comment,
// `entry` stays as IniLine sets it.
IniLine inihReading(const std::string& line) {
    IniLine read;
    read.malformed = ini_parse_string(line.c_str(), keep, &read) != 0;
    return read;
}

// `malformed` is tested first, so two bad lines compare equal whatever their other fields hold.
std::string shown(const IniLine& line) {
    return line.malformed ? "malformed"
           : line.entry   ? "entry '" + line.name + "' = '" + line.value + "'"
                          : "nothing";
}

TEST(IniLine, ReadsAsInihDoes) {
    for (const std::string line : {
             "a = b",
             "a=b",
             "a : b",
             "a:b=c",
             "a=b=c",
             "  a  =  b  ",
             "a =",
             "= b",
             "=",
             ":",
             "a = \"q\"",
             "a = \"x ; y\"",
             "a = b ; comment",
             "a = b\t;comment",
             "a = b;not a comment",
             "a = ;x",
             "a=;x",
             "a = b # c",
             "a ;b = c",
             "a\t;b = c",
             "; comment",
             " ;",
             "# comment",
             "[section]",
             "[section] ; comment",
             "[sec ; x]",
             "[;x]",
             "[]",
             "[",
             "[section",
             "[a]b",
             "no separator",
             "\xEF\xBB\xBFscale = smooth",
             "\xEF\xBB\xBF; comment",
             "\xEF\xBB\xBF[s]",
             "\xEF\xBB",
             "\fa = b\v",
             "a\v= b",
             "\f# comment",
             "キー = 値",
             "",
             "x = 1\r",
             "\r",
         }) {
        EXPECT_EQ(shown(readIniLine(line)), shown(inihReading(line))) << line;
    }
}

// Lines of the characters that mean something to an INI reader, in every order.
TEST(IniLine, ReadsRandomLinesAsInihDoes) {
    const std::string alphabet = " \t\f;#=:[]ab\"\xEF\xBB\xBF";
    // The fixed seed gives the same lines in each run, so a failure can be repeated. Lengths go
    // from 0 to 11, which includes the empty line.
    std::mt19937 random(932);
    int differences = 0;
    for (int i = 0; i < 50000; ++i) {
        std::string line(random() % 12, ' ');
        for (char& c : line) c = alphabet[random() % alphabet.size()];
        // Only a mismatch reaches the counter; from the eleventh on, differences are counted but
        // not printed.
        if (shown(readIniLine(line)) != shown(inihReading(line)) && ++differences <= 10)
            ADD_FAILURE() << "'" << line << "': " << shown(readIniLine(line)) << ", inih "
                          << shown(inihReading(line));
    }
    EXPECT_EQ(differences, 0);
}

}  // namespace
