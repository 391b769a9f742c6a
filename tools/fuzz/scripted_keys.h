/*
 * Wraps a back-end so that a program can be driven by a script of key presses. Each pumpMessages
 * call moves a pass counter on, and the two key queries put the resulting frame number and a scan
 * code to the caller's function. The other calls go to the wrapped object, with results handed
 * back unchanged. Keys therefore change only as the main loop pumps, however often they are asked
 * for in between.
 */
#pragma once
// A back-end that passes everything to another one but takes its keys from a function
// of the frame: the real SDL back-end, headless, gets its key presses this way.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "platform/backend.h"

namespace fuzz {

class ScriptedKeys : public platform::Backend {
public:
    using KeysOfFrame = std::function<bool(int frame, int scanCode)>;
    // Takes ownership of the real back-end. It must not be null, as the forwarding calls use it
    // without a test.
    ScriptedKeys(std::unique_ptr<platform::Backend> real, KeysOfFrame keys)
        : inner(std::move(real)), keysOf(std::move(keys)) {}

    // The main loop pumps messages once a pass: frame 0 is the first pass.
    int frame() const { return passes - 1; }

    int initialise() override { return inner->initialise(); }
    void shutDown() override { inner->shutDown(); }
    void setTransparentColour(int r, int g, int b) override {
        inner->setTransparentColour(r, g, b);
    }
    int present() override { return inner->present(); }
    int pumpMessages() override {
        // Counted before the call is passed on, so the first pump makes frame() 0. A key asked for
        // before any pump is looked up for frame -1.
        ++passes;
        return inner->pumpMessages();
    }
    int clearScreen() override { return inner->clearScreen(); }
    void fillRect(int x1, int y1, int x2, int y2, platform::Colour c) override {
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
    void drawCircle(int x, int y, int radius, platform::Colour c, bool filled) override {
        inner->drawCircle(x, y, radius, c, filled);
    }
    void drawText(int x, int y, const char* text, platform::Colour c, int font) override {
        inner->drawText(x, y, text, c, font);
    }
    int createFont(const char* face, int size, int thickness, int type) override {
        return inner->createFont(face, size, thickness, type);
    }
    void releaseFont(int font) override { inner->releaseFont(font); }
    // The real back-end is not asked, so a key held on an actual keyboard has no effect here.
    bool isKeyDown(int scanCode) override { return keysOf(frame(), scanCode); }
    // Fills all 256 entries with 1 or 0, calling the function once for each code. It agrees with
    // isKeyDown only if the function answers the same for the same frame and code.
    void readAllKeys(std::uint8_t keys[256]) override {
        for (int code = 0; code < 256; ++code) keys[code] = keysOf(frame(), code) ? 1 : 0;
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
    // Messages the real back-end pumps for itself during the movie are not counted, so the
    // script's frame stands still meanwhile.
    void playMovie(const char* path) override { inner->playMovie(path); }

private:
    std::unique_ptr<platform::Backend> inner;
    KeysOfFrame keysOf;
    int passes = 0;
};

}  // namespace fuzz
