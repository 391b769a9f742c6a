#pragma once
// Windows' C library has no iconv. The build links the table-driven one that decodes CP932
// to UTF-8 (platform/web/cp932_iconv.cpp), the only conversion the game makes.

#include <cstddef>

typedef void* iconv_t;

extern "C" {
iconv_t iconv_open(const char* to, const char* from);
std::size_t iconv(iconv_t cd, char** in, std::size_t* inLeft, char** out, std::size_t* outLeft);
int iconv_close(iconv_t cd);
}
