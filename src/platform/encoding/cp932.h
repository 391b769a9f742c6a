#pragma once
// Code page 932 (Windows' Shift-JIS) and UTF-8, from one table made from glibc's CP932 at
// build time, so that every build (Linux, Windows, the browser) converts alike.

#include <string>
#include <string_view>

namespace platform::cp932 {

// Each byte that starts no character becomes U+FFFD, and reading goes on at the next byte
// (a lead byte whose pair is no character, or the last byte, is one such).
std::string toUtf8(std::string_view bytes);
// Each character with no code page 932 form, and each byte that starts no UTF-8 character
// (with the continuation bytes after it), becomes '?'.
std::string fromUtf8(std::string_view text);

}  // namespace platform::cp932
