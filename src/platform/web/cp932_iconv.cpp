// iconv for the one conversion the platform makes in the browser, CP932 to UTF-8, from a
// table taken from glibc's CP932 at build time: WebAssembly's C library has only JIS
// Shift_JIS (0x8160 is U+301C there, U+FF5E on Windows, and the NEC rows are missing),
// and the texts and file names must decode as they do on the desktop.
#include <iconv.h>
#include <strings.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "cp932_table.h"

namespace {

int cp932Marker;  // the one conversion's handle

constexpr std::uint16_t noCharacter = 0xFFFF;

int leadIndex(unsigned char lead) {
    int index = 0;
    for (int b = 0; b < lead; ++b) index += cp932Lead[b] ? 1 : 0;
    return index;
}

// One character at `in`: bytes taken (1 or 2), 0 when it is cut off, -1 when invalid.
int decode(const unsigned char* in, size_t left, std::uint32_t& code) {
    if (cp932Lead[in[0]]) {
        if (left < 2) return 0;
        static int rows[256] = {};
        static bool rowsKnown = false;
        if (!rowsKnown) {
            for (int b = 0; b < 256; ++b) rows[b] = leadIndex(static_cast<unsigned char>(b));
            rowsKnown = true;
        }
        code = cp932Pairs[rows[in[0]] * 256 + in[1]];
        return code == noCharacter ? -1 : 2;
    }
    code = cp932Single[in[0]];
    return code == noCharacter ? -1 : 1;
}

int encodeUtf8(std::uint32_t code, char out[4]) {
    if (code < 0x80) {
        out[0] = static_cast<char>(code);
        return 1;
    }
    if (code < 0x800) {
        out[0] = static_cast<char>(0xC0 | code >> 6);
        out[1] = static_cast<char>(0x80 | (code & 0x3F));
        return 2;
    }
    out[0] = static_cast<char>(0xE0 | code >> 12);
    out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (code & 0x3F));
    return 3;
}

}  // namespace

extern "C" {

iconv_t iconv_open(const char* to, const char* from) {
    if (strcasecmp(to, "UTF-8") == 0 && strcasecmp(from, "CP932") == 0)
        return static_cast<iconv_t>(&cp932Marker);
    errno = EINVAL;
    return reinterpret_cast<iconv_t>(-1);
}

size_t iconv(iconv_t cd, char** in, size_t* inLeft, char** out, size_t* outLeft) {
    if (cd != static_cast<iconv_t>(&cp932Marker)) {
        errno = EBADF;
        return static_cast<size_t>(-1);
    }
    if (in == nullptr || *in == nullptr) return 0;  // a reset: no shift state
    while (*inLeft > 0) {
        std::uint32_t code = 0;
        const int taken = decode(reinterpret_cast<const unsigned char*>(*in), *inLeft, code);
        if (taken <= 0) {
            errno = taken == 0 ? EINVAL : EILSEQ;
            return static_cast<size_t>(-1);
        }
        char bytes[4];
        const int length = encodeUtf8(code, bytes);
        if (*outLeft < static_cast<size_t>(length)) {
            errno = E2BIG;
            return static_cast<size_t>(-1);
        }
        std::memcpy(*out, bytes, static_cast<size_t>(length));
        *out += length;
        *outLeft -= static_cast<size_t>(length);
        *in += taken;
        *inLeft -= static_cast<size_t>(taken);
    }
    return 0;
}

int iconv_close(iconv_t) {
    return 0;
}

}  // extern "C"
