#pragma once
// Paths as the messages, the command line and the game's file names hold them: UTF-8
// bytes on every system. A file is opened through a path made here, never from a narrow
// string: on Windows the standard library reads a narrow string in the C locale, byte by
// byte, and a folder named in Japanese would not be found.

#include <filesystem>
#include <string>

inline std::string pathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

inline std::filesystem::path pathFromText(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}
