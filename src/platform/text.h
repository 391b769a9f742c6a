#pragma once
// Conversions at the platform's edge: the game speaks Shift-JIS (code page 932), the
// machine speaks UTF-8.

#include <string>
#include <string_view>

namespace platform {

// Bytes that are not valid code page 932 become U+FFFD (platform/encoding/cp932.h).
std::string shiftJisToUtf8(std::string_view text);
// A game file name as the file system sees it: decoded first (0x5C can be the second
// byte of a double-byte character), then '\' becomes '/', then trailing blanks go, as
// Windows drops them.
std::string contentFilePath(std::string_view shiftJisName);

bool isShiftJisLeadByte(unsigned char byte);

}  // namespace platform
