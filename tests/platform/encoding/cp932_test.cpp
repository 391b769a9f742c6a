// Code page 932 converts as glibc's iconv CP932 does (the Windows code page): every byte,
// every byte pair, every code point of the Basic Multilingual Plane, and the bytes that
// are no character, each replaced as the game has always replaced them.
#include "platform/encoding/cp932.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <string>

namespace {

// iconv with each byte (or UTF-8 sequence) it cannot convert replaced and passed over.
std::string iconvConvert(std::string_view text, const char* from, const char* to,
                         std::string_view replacement) {
    iconv_t cd = iconv_open(to, from);
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << from << " to " << to;
    std::string out;
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    while (inLeft > 0) {
        char buffer[256];
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, sizeof buffer - outLeft);
        if (result != static_cast<size_t>(-1) || errno == E2BIG) continue;
        out.append(replacement);
        size_t skip = 1;
        if (std::string_view(from) == "UTF-8") {
            while (skip < inLeft && (static_cast<unsigned char>(in[skip]) & 0xC0) == 0x80) ++skip;
        }
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

std::string glibcToUtf8(std::string_view bytes) {
    return iconvConvert(bytes, "CP932", "UTF-8", "\xEF\xBF\xBD");
}
std::string glibcFromUtf8(std::string_view text) {
    return iconvConvert(text, "UTF-8", "CP932", "?");
}

std::string utf8Of(std::uint32_t code) {
    if (code < 0x80) return std::string(1, static_cast<char>(code));
    if (code < 0x800)
        return {static_cast<char>(0xC0 | code >> 6), static_cast<char>(0x80 | (code & 0x3F))};
    if (code < 0x10000)
        return {static_cast<char>(0xE0 | code >> 12), static_cast<char>(0x80 | (code >> 6 & 0x3F)),
                static_cast<char>(0x80 | (code & 0x3F))};
    return {static_cast<char>(0xF0 | code >> 18), static_cast<char>(0x80 | (code >> 12 & 0x3F)),
            static_cast<char>(0x80 | (code >> 6 & 0x3F)), static_cast<char>(0x80 | (code & 0x3F))};
}

TEST(Cp932, DecodesEverySingleByteAsGlibc) {
    int differences = 0;
    for (int b = 0; b < 256; ++b) {
        const std::string bytes(1, static_cast<char>(b));
        if (platform::cp932::toUtf8(bytes) != glibcToUtf8(bytes) && ++differences <= 10)
            ADD_FAILURE() << "byte 0x" << std::hex << b;
    }
    EXPECT_EQ(differences, 0);
}

TEST(Cp932, DecodesEveryBytePairAsGlibc) {
    int differences = 0;
    for (int pair = 0; pair < 0x10000; ++pair) {
        const std::string bytes{static_cast<char>(pair >> 8), static_cast<char>(pair & 0xFF)};
        if (platform::cp932::toUtf8(bytes) != glibcToUtf8(bytes) && ++differences <= 10)
            ADD_FAILURE() << "bytes 0x" << std::hex << pair;
    }
    EXPECT_EQ(differences, 0);
}

TEST(Cp932, ReplacesWhatIsNoCharacterByteByByte) {
    const std::string so = "\x83\x5C";  // its second byte is '\'
    for (const std::string& bytes : {
             std::string("\x81"),  // a lead byte, last
             std::string("ab\x81"),
             std::string("\x81\x20z"),             // a lead byte and no trail byte
             std::string("\x85\x40\x41"),          // a pair that is no character
             std::string("\x80\xA0\xFD\xFE\xFF"),  // bytes that lead nothing
             so + "\x82\xA0" + "PUSH_Z",
             std::string("\x81\x60\x87\x40\xED\x40\xFA\x40"),  // Windows' rows
         }) {
        EXPECT_EQ(platform::cp932::toUtf8(bytes), glibcToUtf8(bytes)) << bytes;
    }
    EXPECT_EQ(platform::cp932::toUtf8("\x81\x60"), "\xEF\xBD\x9E");  // U+FF5E, as on Windows
    EXPECT_EQ(platform::cp932::toUtf8(so), "ソ");
}

TEST(Cp932, EncodesEveryCodePointAsGlibc) {
    int differences = 0;
    for (std::uint32_t code = 0; code < 0x110000; code += code < 0x10000 ? 1 : 0x7F) {
        if (code >= 0xD800 && code <= 0xDFFF) continue;
        const std::string text = utf8Of(code);
        // glibc drops the language tags; they have no form, like any other character.
        const bool tag = code >= 0xE0000 && code <= 0xE007F;
        const std::string want = tag ? "?" : glibcFromUtf8(text);
        if (platform::cp932::fromUtf8(text) != want && ++differences <= 10)
            ADD_FAILURE() << "U+" << std::hex << code;
    }
    EXPECT_EQ(differences, 0);
    EXPECT_EQ(platform::cp932::fromUtf8("ソ"), "\x83\x5C");
}

TEST(Cp932, EncodesWhatIsNotUtf8AsAQuestionMarkEach) {
    for (const std::string& text : {
             std::string("\xC0\x80z"),         // overlong
             std::string("\xE0\x80\x80"),      // overlong
             std::string("\xED\xA0\x80z"),     // a surrogate
             std::string("\xF4\x90\x80\x80"),  // past U+10FFFF
             std::string("a\xE3\x81"),         // cut short at the end
             std::string("\xE3\x81z"),         // cut short
             std::string("\x80\x80z\xFF"),     // no lead byte
             std::string("\xF0\x9F\x98\x80"),  // a character with no form
         }) {
        EXPECT_EQ(platform::cp932::fromUtf8(text), glibcFromUtf8(text)) << text;
    }
}

}  // namespace
