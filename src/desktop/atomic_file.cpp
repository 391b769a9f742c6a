/*
 * Writes the text to a temporary file, syncs it and renames it over the target. The first
 * failure's message lands in one string that the later steps check, so a short write never reaches
 * the rename. On Windows the platform's own function does the work.
 */
#include "desktop/atomic_file.h"

#ifdef _WIN32
#include "platform/windows/desktop_machine.h"

std::string replaceFileAtomically(const std::filesystem::path& target, std::string_view text,
                                  const std::function<void()>& beforeRename) {
    return platform::windows::replaceFileAtomically(target, text, beforeRename);
}
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

std::string replaceFileAtomically(const std::filesystem::path& target, std::string_view text,
                                  const std::function<void()>& beforeRename) {
    // rename replaces in one step only within a file system, hence the target's own folder:
    // a/b.ini gives a/.b.ini.XXXXXX, whose X's mkstemp fills in.
    std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX"));
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return std::strerror(errno);
    // The new file keeps the old one's permissions (mkstemp makes it private).
    struct stat old {};
    fchmod(fd, stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t wrote = write(fd, text.data() + written, text.size() - written);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) break;
        written += static_cast<std::size_t>(wrote);
    }
    std::string error;
    // Synced before the rename, so that the target's name never leads to bytes still unwritten.
    if (written < text.size() || fsync(fd) != 0) error = std::strerror(errno);
    if (close(fd) != 0 && error.empty()) error = std::strerror(errno);
    if (error.empty() && beforeRename) beforeRename();
    if (error.empty() && std::rename(temporary.c_str(), target.c_str()) != 0)
        error = std::strerror(errno);
    if (!error.empty()) unlink(temporary.c_str());
    return error;
}
#endif
