#pragma once
// A back-end that passes everything to another one, but settles the keys once a frame,
// when the messages are pumped, and lets a function see or change them first: the game
// replays and records key scripts this way, and tools drive the real back-end with it.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "platform/backend.h"

namespace platform {

class KeyFilterBackend : public Backend {
public:
    // Called once a frame, frame 0 being the main loop's first pass, with the keys the
    // inner back-end reads; what it leaves in `keys` is what the game reads that frame.
    using Filter = std::function<void(int frame, std::uint8_t keys[256])>;
    KeyFilterBackend(std::unique_ptr<Backend> inner, Filter filter)
        : inner(std::move(inner)), filter(std::move(filter)) {}

    // The frame that runs now: -1 before the first.
    int frame() const { return frames - 1; }

    int initialise() override { return inner->initialise(); }
    void shutDown() override { inner->shutDown(); }
    void setTransparentColour(int r, int g, int b) override {
        inner->setTransparentColour(r, g, b);
    }
    int present() override { return inner->present(); }
    int pumpMessages() override {
        const int result = inner->pumpMessages();
        if (result != 0) return result;
        inner->readAllKeys(keys.data());
        filter(frames++, keys.data());
        return 0;
    }
    int clearScreen() override { return inner->clearScreen(); }
    void fillRect(int x1, int y1, int x2, int y2, Colour c) override {
        inner->fillRect(x1, y1, x2, y2, c);
    }
    void drawImage(int x, int y, int image) override { inner->drawImage(x, y, image); }
    void drawImageOnQuad(const int xs[4], const int ys[4], int image) override {
        inner->drawImageOnQuad(xs, ys, image);
    }
    void drawImageAboutPivot(int x, int y, int px, int py, int image) override {
        inner->drawImageAboutPivot(x, y, px, py, image);
    }
    void drawImageCentred(int x, int y, int image) override {
        inner->drawImageCentred(x, y, image);
    }
    void drawCircle(int x, int y, int radius, Colour c, bool filled) override {
        inner->drawCircle(x, y, radius, c, filled);
    }
    void drawText(int x, int y, const char* text, Colour c, int font) override {
        inner->drawText(x, y, text, c, font);
    }
    int createFont(const char* face, int size, int thickness, int type) override {
        return inner->createFont(face, size, thickness, type);
    }
    void releaseFont(int font) override { inner->releaseFont(font); }
    bool isKeyDown(int scanCode) override {
        return scanCode >= 0 && scanCode < 256 && keys[scanCode] != 0;
    }
    void readAllKeys(std::uint8_t out[256]) override {
        for (int code = 0; code < 256; ++code) out[code] = keys[code];
    }
    int loadImage(const char* path) override { return inner->loadImage(path); }
    void loadImageGrid(const char* path, int total, int across, int down, int w, int h,
                       int* handles) override {
        inner->loadImageGrid(path, total, across, down, w, h, handles);
    }
    void releaseImage(int image) override { inner->releaseImage(image); }
    int loadSound(const char* path) override { return inner->loadSound(path); }
    void playSoundLooped(int sound) override { inner->playSoundLooped(sound); }
    int soundState(int sound) override { return inner->soundState(sound); }
    void stopSound(int sound) override { inner->stopSound(sound); }
    void playMovie(const char* path) override { inner->playMovie(path); }

private:
    std::unique_ptr<Backend> inner;
    Filter filter;
    std::array<std::uint8_t, 256> keys{};
    int frames = 0;
};

}  // namespace platform
