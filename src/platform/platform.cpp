// The guarded calls: each passes on to the installed back-end once it has started, and
// answers as a failed call would before that (and for the handle -1).
#include "platform/platform.h"

#include "platform/backend.h"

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

}  // namespace platform
