// Windows' C library writes "\n" on standard output and error as "\r\n"; the programs
// write the same bytes as on Linux (the trace is compared byte for byte). Built into each
// Windows program itself, so that the linker keeps it.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace {

[[maybe_unused]] const bool binaryOutput = [] {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    return true;
}();

}  // namespace
