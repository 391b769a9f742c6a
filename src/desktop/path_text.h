#pragma once
// Paths as the messages, the command line and the C library take them: UTF-8 bytes on
// every system. (On Windows the programs' manifest makes UTF-8 the narrow code page, but
// the standard library's own narrow conversion of a path does not follow it.)

#include <filesystem>
#include <string>

inline std::string pathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

inline std::filesystem::path pathFromText(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}
