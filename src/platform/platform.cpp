#include "platform.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "backend.h"
#include "text.h"
#include "platform/handle_slots.h"

namespace platform {
namespace {

Backend* activeBackend = nullptr;
bool initialised = false;

}  // namespace

void installBackend(Backend* backend) { activeBackend = backend; }
Backend* installedBackend() { return activeBackend; }

void setWindowed(bool) {}

int initialise() {
    initialised = activeBackend != nullptr && activeBackend->initialise() == 0;
    return initialised ? 0 : -1;
}

void shutDown() {
    if (initialised) activeBackend->shutDown();
    initialised = false;
}

void setDrawTargetToBackBuffer() {}

void setTransparentColour(int red, int green, int blue) {
    if (initialised) activeBackend->setTransparentColour(red, green, blue);
}

int present() { return initialised ? activeBackend->present() : -1; }
int pumpMessages() { return initialised ? activeBackend->pumpMessages() : -1; }
int clearScreen() { return initialised ? activeBackend->clearScreen() : -1; }

Colour makeColour(int red, int green, int blue) {
    return (static_cast<Colour>(red & 0xFF) << 16) | (static_cast<Colour>(green & 0xFF) << 8) |
           static_cast<Colour>(blue & 0xFF);
}

void fillRect(int x1, int y1, int x2, int y2, Colour colour) {
    if (initialised) activeBackend->fillRect(x1, y1, x2, y2, colour);
}

void drawImage(int x, int y, int image) {
    if (initialised && image != -1) activeBackend->drawImage(x, y, image);
}

void drawImageOnQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int image) {
    if (!initialised || image == -1) return;
    const int xs[4] = {x1, x2, x3, x4};
    const int ys[4] = {y1, y2, y3, y4};
    activeBackend->drawImageOnQuad(xs, ys, image);
}

void drawImageAboutPivot(int x, int y, int pivotX, int pivotY, int image) {
    if (initialised && image != -1) activeBackend->drawImageAboutPivot(x, y, pivotX, pivotY, image);
}

void drawImageCentred(int x, int y, int image) {
    if (initialised && image != -1) activeBackend->drawImageCentred(x, y, image);
}

void drawCircle(int x, int y, int radius, Colour colour, bool filled) {
    if (initialised) activeBackend->drawCircle(x, y, radius, colour, filled);
}

void drawText(int x, int y, const char* text, Colour colour) {
    if (initialised) activeBackend->drawText(x, y, text, colour, -1);
}

int createFont(const char* faceName, int size, int thickness, int fontType) {
    return initialised ? activeBackend->createFont(faceName, size, thickness, fontType) : -1;
}

void releaseFont(int font) {
    if (initialised && font != -1) activeBackend->releaseFont(font);
}

void drawTextWithFont(int x, int y, const char* text, Colour colour, int font) {
    if (initialised && font != -1) activeBackend->drawText(x, y, text, colour, font);
}

bool isKeyDown(int scanCode) {
    return initialised && scanCode >= 0 && scanCode < 256 && activeBackend->isKeyDown(scanCode);
}

void readAllKeys(std::uint8_t keys[256]) {
    for (int i = 0; i < 256; ++i) keys[i] = 0;
    if (initialised) activeBackend->readAllKeys(keys);
}

int loadImage(const char* path) { return initialised ? activeBackend->loadImage(path) : -1; }

void loadImageGrid(const char* path, int total, int across, int down, int cellWidth,
                   int cellHeight, int* handles) {
    for (int i = 0; i < total; ++i) handles[i] = -1;
    if (initialised)
        activeBackend->loadImageGrid(path, total, across, down, cellWidth, cellHeight, handles);
}

void releaseImage(int image) {
    if (initialised && image != -1) activeBackend->releaseImage(image);
}

int loadSound(const char* path) { return initialised ? activeBackend->loadSound(path) : -1; }

void playSoundLooped(int sound) {
    if (initialised && sound != -1) activeBackend->playSoundLooped(sound);
}

int soundState(int sound) {
    return initialised && sound != -1 ? activeBackend->soundState(sound) : -1;
}

void stopSound(int sound) {
    if (initialised && sound != -1) activeBackend->stopSound(sound);
}

void playMovie(const char* path) {
    if (initialised) activeBackend->playMovie(path);
}

// --- File lines: the same on every back-end ---------------------------------------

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
    std::ifstream stream(contentFilePath(path), std::ios::binary);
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
