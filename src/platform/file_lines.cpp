// File lines, the same on every back-end: a file is read whole when it is opened and
// handed out line by line, never cutting a double-byte Shift-JIS character in two.
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/handle_slots.h"
#include "platform/path_text.h"
#include "platform/platform.h"
#include "platform/text.h"

namespace platform {

namespace {

struct OpenFile {
    std::string bytes;
    size_t position = 0;
};

std::vector<std::unique_ptr<OpenFile>> openFiles(1);  // handle 0 is never a file

OpenFile* fileFor(int handle) {
    if (handle <= 0 || handle >= static_cast<int>(openFiles.size())) return nullptr;
    return openFiles[handle].get();
}

bool isShiftJisTrailByte(int byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

}  // namespace

int openFile(const char* path) {
    std::ifstream stream(pathFromText(contentFilePath(path)), std::ios::binary);
    if (!stream) return 0;
    auto file = std::make_unique<OpenFile>();
    file->bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    return storeInFreeSlot(openFiles, std::move(file), 1);
}

int fileAtEnd(int handle) {
    const OpenFile* file = fileFor(handle);
    return file == nullptr || file->position >= file->bytes.size() ? 1 : 0;
}

void readLine(char* buffer, int size, int handle) {
    if (size <= 0) return;
    buffer[0] = '\0';
    OpenFile* file = fileFor(handle);
    if (file == nullptr) return;
    const std::string& bytes = file->bytes;
    size_t& at = file->position;
    const int limit = size - 1;
    int length = 0;
    while (length < limit && at < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') {
            at += 2;
            break;
        }
        const bool pair = isShiftJisLeadByte(byte) && at + 1 < bytes.size() &&
                          isShiftJisTrailByte(static_cast<unsigned char>(bytes[at + 1]));
        if (pair) {
            // A double-byte character that would not fit ends the piece before it.
            if (length + 2 > limit) break;
            buffer[length++] = bytes[at++];
        }
        buffer[length++] = bytes[at++];
    }
    // A line that exactly fills the buffer still ends at its CR LF, not one read later.
    if (length == limit && at + 1 < bytes.size() && bytes[at] == '\r' && bytes[at + 1] == '\n')
        at += 2;
    buffer[length] = '\0';
}

void closeFile(int handle) {
    if (fileFor(handle) != nullptr) openFiles[handle].reset();
}

}  // namespace platform
