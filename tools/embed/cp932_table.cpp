// Writes the CP932 -> Unicode table of this machine's iconv (glibc, which follows the
// Windows code page) as a C++ header, so that a build without that iconv (WebAssembly's
// C library knows only JIS Shift_JIS) decodes every byte string the same way.

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t invalid = 0xFFFF;

// The code point of `bytes` when they are exactly one CP932 character, else `invalid`;
// `incomplete` is set when they are the start of one.
std::uint32_t decode(iconv_t cd, std::string bytes, bool* incomplete = nullptr) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char out[8];
    char* in = bytes.data();
    size_t inLeft = bytes.size();
    char* outPtr = out;
    size_t outLeft = sizeof out;
    const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    if (incomplete != nullptr) *incomplete = result == static_cast<size_t>(-1) && errno == EINVAL;
    if (result == static_cast<size_t>(-1) || inLeft != 0 || outPtr - out != 4) return invalid;
    std::uint32_t code = 0;
    for (int i = 0; i < 4; ++i) code = code << 8 | static_cast<unsigned char>(out[i]);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: cp932_table OUT.h\n");
        return 2;
    }
    iconv_t cd = iconv_open("UTF-32BE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::perror("cp932_table: iconv_open");
        return 1;
    }
    std::vector<std::uint32_t> single(256, invalid);
    std::vector<bool> lead(256, false);
    std::vector<std::uint32_t> pairs(256 * 256, invalid);
    for (int b = 0; b < 256; ++b) {
        bool incomplete = false;
        single[b] = decode(cd, std::string(1, static_cast<char>(b)), &incomplete);
        lead[b] = incomplete;
        if (!incomplete) continue;
        for (int t = 0; t < 256; ++t)
            pairs[b * 256 + t] = decode(cd, {static_cast<char>(b), static_cast<char>(t)});
    }
    iconv_close(cd);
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
    out << "};\n";
    return out ? 0 : 1;
}
