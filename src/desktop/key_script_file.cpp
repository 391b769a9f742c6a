/*
 * Records key script text through a stream whose buffer holds everything in memory until a flush,
 * which then writes it to the file descriptor. Callers may ask writeProblem first, then open the
 * file, then write and flush through the stream. After a failed flush the buffer discards whatever
 * follows, while the stream itself still reports success.
 */
#include "desktop/key_script_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/path_text.h"

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#endif

namespace {

// The file by its wide name on Windows, where a narrow one is read in the code page.
#ifdef _WIN32
// A folder's execute right does not exist there.
constexpr int folderAccess = W_OK;
int accessTo(const std::filesystem::path& file, int mode) {
    return _waccess(file.c_str(), mode);
}
// Binary mode keeps line ends from being widened, so the bytes counted in `kept` match those on
// disk.
int openForWriting(const std::filesystem::path& file) {
    return _wopen(file.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
}
#else
constexpr int folderAccess = W_OK | X_OK;
int accessTo(const std::filesystem::path& file, int mode) {
    return access(file.c_str(), mode);
}
int openForWriting(const std::filesystem::path& file) {
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}
#endif

}  // namespace

KeyScriptFile::~KeyScriptFile() {
    // Text still pending needs the open descriptor, so the flush comes before the close.
    stream.flush();
    if (buffer.fd >= 0) close(buffer.fd);
}

std::string KeyScriptFile::writeProblem(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (std::filesystem::is_directory(status)) return std::strerror(EISDIR);
    if (std::filesystem::exists(status))
        return accessTo(file, W_OK) == 0 ? "" : std::strerror(errno);
    const std::filesystem::path folder = file.parent_path();
    if (!std::filesystem::is_directory(folder, error))
        return std::strerror(error ? error.value() : ENOTDIR);
    // A file that does not exist yet depends on its folder's rights, not its own.
    return accessTo(folder, folderAccess) == 0 ? "" : std::strerror(errno);
}

std::string KeyScriptFile::open(const std::filesystem::path& file) {
    buffer.path = pathText(file);
    buffer.fd = openForWriting(file);
    return buffer.fd < 0 ? std::strerror(errno) : "";
}

KeyScriptFile::WholeFlushes::int_type KeyScriptFile::WholeFlushes::overflow(int_type c) {
    // No put area is ever set, so single characters arrive here and longer runs in xsputn; neither
    // touches the disk.
    if (c != traits_type::eof()) pending.push_back(static_cast<char>(c));
    return traits_type::not_eof(c);
}

std::streamsize KeyScriptFile::WholeFlushes::xsputn(const char* text, std::streamsize count) {
    pending.append(text, static_cast<size_t>(count));
    return count;
}

int KeyScriptFile::WholeFlushes::sync() {
    // Text flushed before open or after a failure is dropped, and 0 keeps the stream from going
    // bad.
    if (failed || fd < 0) {
        pending.clear();
        return 0;
    }
    size_t written = 0;
    while (written < pending.size()) {
        // A write may take fewer bytes than asked, so the loop goes on from where it stopped.
        const ssize_t wrote = write(fd, pending.data() + written, pending.size() - written);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) break;
        written += static_cast<size_t>(wrote);
    }
    // With 120 bytes kept and 25 of 40 pending written, the file is cut from 145 back to 120.
    if (written < pending.size()) {
        // Taken before ftruncate, which may change errno.
        const int error = errno;
        failed = true;
        // A part of a rule would replay as a different game: the file ends at the last rule.
        [[maybe_unused]] const int cut = ftruncate(fd, kept);
        std::fprintf(stderr,
                     "kobbel: cannot write key script %s: %s; recording stopped, the file "
                     "keeps the frames before\n",
                     path.c_str(), std::strerror(error != 0 ? error : ENOSPC));
    } else {
        kept += static_cast<long long>(written);
    }
    pending.clear();
    return 0;
}
