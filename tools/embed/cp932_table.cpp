// Writes this machine's iconv CP932 tables (glibc's, which follow the Windows code page:
// 0x8160 is U+FF5E, not U+301C, and the NEC and IBM rows are there) as a C++ header, so
// that every build, whatever its C library, reads and writes code page 932 the same way.

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t invalid = 0xFFFF;

// What `bytes` convert to when they are exactly one character of `cd`'s source, else
// empty; `incomplete` is set when they are the start of one.
std::string convertOne(iconv_t cd, std::string bytes, bool* incomplete = nullptr) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char out[8];
    char* in = bytes.data();
    size_t inLeft = bytes.size();
    char* outPtr = out;
    size_t outLeft = sizeof out;
    const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    if (incomplete != nullptr) *incomplete = result == static_cast<size_t>(-1) && errno == EINVAL;
    if (result == static_cast<size_t>(-1) || inLeft != 0) return {};
    return std::string(out, outPtr);
}

// The code point of one CP932 character, else `invalid`.
std::uint32_t decode(iconv_t cd, std::string bytes, bool* incomplete = nullptr) {
    const std::string out = convertOne(cd, std::move(bytes), incomplete);
    if (out.size() != 4) return invalid;
    std::uint32_t code = 0;
    for (const char byte : out) code = code << 8 | static_cast<unsigned char>(byte);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: cp932_table OUT.h\n");
        return 2;
    }
    iconv_t toUnicode = iconv_open("UTF-32BE", "CP932");
    iconv_t fromUnicode = iconv_open("CP932", "UTF-32BE");
    if (toUnicode == reinterpret_cast<iconv_t>(-1) ||
        fromUnicode == reinterpret_cast<iconv_t>(-1)) {
        std::perror("cp932_table: iconv_open");
        return 1;
    }
    std::vector<std::uint32_t> single(256, invalid);
    std::vector<bool> lead(256, false);
    std::vector<std::uint32_t> pairs(256 * 256, invalid);
    for (int b = 0; b < 256; ++b) {
        bool incomplete = false;
        single[b] = decode(toUnicode, std::string(1, static_cast<char>(b)), &incomplete);
        lead[b] = incomplete;
        if (!incomplete) continue;
        for (int t = 0; t < 256; ++t)
            pairs[b * 256 + t] = decode(toUnicode, {static_cast<char>(b), static_cast<char>(t)});
    }
    // The other way, every code point of the Basic Multilingual Plane with a form: where
    // several byte pairs decode to one character, iconv's choice (as Windows chooses).
    std::vector<std::pair<std::uint32_t, std::uint32_t>> forms;
    for (std::uint32_t code = 0; code < 0x10000; ++code) {
        if (code >= 0xD800 && code <= 0xDFFF) continue;
        const std::string bytes = convertOne(
            fromUnicode, {static_cast<char>(code >> 24), static_cast<char>(code >> 16 & 0xFF),
                          static_cast<char>(code >> 8 & 0xFF), static_cast<char>(code & 0xFF)});
        if (bytes.empty() || bytes.size() > 2) continue;
        std::uint32_t form = 0;
        for (const char byte : bytes) form = form << 8 | static_cast<unsigned char>(byte);
        forms.emplace_back(code, form);
    }
    iconv_close(toUnicode);
    iconv_close(fromUnicode);
    std::ofstream out(argv[1]);
    out << "#pragma once\n// Made by cp932_table from glibc's CP932; 0xFFFF: no character.\n"
           "#include <cstdint>\n"
           "inline constexpr std::uint16_t cp932Single[256] = {";
    for (int b = 0; b < 256; ++b) out << (b % 16 ? "" : "\n") << single[b] << ',';
    out << "};\ninline constexpr bool cp932Lead[256] = {";
    for (int b = 0; b < 256; ++b) out << (b % 32 ? "" : "\n") << (lead[b] ? 1 : 0) << ',';
    out << "};\n// Lead bytes in order, each with its 256 trail bytes.\n"
           "inline constexpr std::uint16_t cp932Pairs[] = {";
    int row = 0;
    for (int b = 0; b < 256; ++b) {
        if (!lead[b]) continue;
        for (int t = 0; t < 256; ++t) out << (row++ % 16 ? "" : "\n") << pairs[b * 256 + t] << ',';
    }
    out << "};\n// Each code point with a form, in order, and its bytes (below 0x100: one byte).\n"
           "struct Cp932Form {\n    std::uint16_t code;\n    std::uint16_t bytes;\n};\n"
           "inline constexpr Cp932Form cp932Forms[] = {";
    for (size_t i = 0; i < forms.size(); ++i)
        out << (i % 8 ? "" : "\n") << '{' << forms[i].first << ',' << forms[i].second << "},";
    out << "};\n";
    return out ? 0 : 1;
}
