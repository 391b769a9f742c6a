/*
 * Wraps wide-character Windows calls behind standard C++ types: UTF-8 text goes in through wide(),
 * and Windows' own messages come out as UTF-8 through lastError(). Where Windows gives no answer
 * the folder and the languages come back empty, while the file replacement returns the text of its
 * first failure. The functions share no state and can be called in any order.
 */
#include "platform/windows/desktop_machine.h"

#include <shlobj.h>
#include <windows.h>

#include <string>
#include <vector>

namespace platform::windows {
namespace {

// Two calls: the first has no buffer and returns the length needed, the second fills the text. The
// size is passed explicitly, so no terminating NUL is counted.
std::wstring wide(std::string_view utf8) {
    // MultiByteToWideChar fails on a length of 0.
    if (utf8.empty()) return {};
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(),
                        length);
    return text;
}

// Must run straight after the call that failed, since later Windows calls may overwrite the
// thread's error code.
std::string lastError() {
    const DWORD code = GetLastError();
    wchar_t* message = nullptr;
    // With ALLOCATE_BUFFER Windows stores a buffer of its own in `message`, hence the cast and the
    // LocalFree below. When it finds no text the pointer stays null and the bare number is
    // returned.
    FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    std::string text = "Windows error " + std::to_string(code);
    if (message != nullptr) {
        std::wstring words(message);
        LocalFree(message);
        // "Access is denied.\r\n" becomes "Access is denied".
        while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' ||
                                  words.back() == L' ' || words.back() == L'.'))
            words.pop_back();
        // A length of -1 counts the ending NUL too: 17 for "Access is denied", so the string gets
        // 16 characters and the NUL lands on its own terminator.
        const int length =
            WideCharToMultiByte(CP_UTF8, 0, words.c_str(), -1, nullptr, 0, nullptr, nullptr);
        std::string utf8(static_cast<size_t>(length > 0 ? length - 1 : 0), '\0');
        WideCharToMultiByte(CP_UTF8, 0, words.c_str(), -1, utf8.data(), length, nullptr, nullptr);
        text = utf8;
    }
    return text;
}

}  // namespace

std::filesystem::path roamingAppDataFolder() {
    wchar_t* folder = nullptr;
    std::filesystem::path found;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder) == S_OK)
        found = folder;
    // Freed whether or not the call succeeded; null is allowed.
    CoTaskMemFree(folder);
    return found;
}

std::string userInterfaceLanguages() {
    ULONG count = 0;
    ULONG size = 0;
    // Asks only for the size, in wide characters with the ending NULs included.
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0)
        return {};
    std::wstring names(size, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size)) return {};
    // A list of NUL-ended names ("ja-JP\0en-US\0\0") becomes "ja_JP:en_US".
    std::string list;
    for (const wchar_t c : names) {
        if (c == L'\0') {
            // The NUL after "en_US" adds a colon, the list's last NUL adds no second one, and the
            // loop below drops the one left over.
            if (!list.empty() && list.back() != ':') list += ':';
            continue;
        }
        list += c == L'-' ? '_' : static_cast<char>(c < 0x80 ? c : '?');
    }
    while (!list.empty() && list.back() == ':') list.pop_back();
    return list;
}

std::string replaceFileAtomically(const std::filesystem::path& target, std::string_view text,
                                  const std::function<void()>& beforeReplace) {
    // In the target's own folder, so the replacement stays on one volume. The process number keeps
    // two running programs off the same file: "a.txt" in process 4321 is written as
    // "a.txt.4321.new".
    const std::filesystem::path temporary =
        target.parent_path() /
        (target.filename().wstring() + L"." + std::to_wstring(GetCurrentProcessId()) + L".new");
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return lastError();
    std::string error;
    size_t written = 0;
    // WriteFile may take only part of the text, so the loop goes on from `written`; a write of 0
    // bytes counts as a failure, or the loop might never end.
    while (error.empty() && written < text.size()) {
        DWORD wrote = 0;
        if (!WriteFile(file, text.data() + written, static_cast<DWORD>(text.size() - written),
                       &wrote, nullptr) ||
            wrote == 0)
            error = lastError();
        written += wrote;
    }
    // Flushed before the names change, or a crash soon afterwards could leave `target` with
    // incomplete contents.
    if (error.empty() && !FlushFileBuffers(file)) error = lastError();
    // The file was opened without sharing, so it must be closed before it can be moved.
    CloseHandle(file);
    if (error.empty() && beforeReplace) beforeReplace();
    if (error.empty()) {
        const bool replaced =
            ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                         REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) ||
            // No file to replace yet (or one ReplaceFileW cannot take): a plain move.
            MoveFileExW(temporary.c_str(), target.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (!replaced) error = lastError();
    }
    // The reason is already in `error`, so this call cannot overwrite it.
    if (!error.empty()) DeleteFileW(temporary.c_str());
    return error;
}

// Returns only once the box is closed.
void showFaultBox(const std::string& utf8Text) {
    MessageBoxW(nullptr, wide(utf8Text).c_str(), L"kobbel", MB_OK | MB_ICONERROR);
}

void showInformationBox(const std::string& utf8Text) {
    MessageBoxW(nullptr, wide(utf8Text).c_str(), L"kobbel", MB_OK | MB_ICONINFORMATION);
}

namespace {

// A handle value can be present with nothing behind it, so its file type is asked as well.
bool leadsSomewhere(DWORD stream) {
    const HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

bool hasStandardOutput() {
    return leadsSomewhere(STD_OUTPUT_HANDLE);
}

bool hasStandardError() {
    return leadsSomewhere(STD_ERROR_HANDLE);
}

}  // namespace platform::windows
