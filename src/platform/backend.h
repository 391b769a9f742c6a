#pragma once
// What a back-end supplies behind the platform functions. One back-end is active at a
// time; the game never sees this class.

#include <cstdint>

#include "platform/platform.h"

namespace platform {

class Backend {
public:
    virtual ~Backend() = default;

    virtual int initialise() = 0;
    virtual void shutDown() = 0;
    virtual void setTransparentColour(int red, int green, int blue) = 0;
    virtual int present() = 0;
    virtual int pumpMessages() = 0;
    virtual int clearScreen() = 0;

    virtual void fillRect(int x1, int y1, int x2, int y2, Colour colour) = 0;
    virtual void drawImage(int x, int y, int image) = 0;
    virtual void drawImageOnQuad(const int xs[4], const int ys[4], int image) = 0;
    virtual void drawImageAboutPivot(int x, int y, int pivotX, int pivotY, int image) = 0;
    virtual void drawImageCentred(int x, int y, int image) = 0;
    virtual void drawCircle(int x, int y, int radius, Colour colour, bool filled) = 0;
    // font is -1 for the default font.
    virtual void drawText(int x, int y, const char* text, Colour colour, int font) = 0;

    virtual int createFont(const char* faceName, int size, int thickness, int fontType) = 0;
    virtual void releaseFont(int font) = 0;

    virtual bool isKeyDown(int scanCode) = 0;
    virtual void readAllKeys(std::uint8_t keys[256]) = 0;

    virtual int loadImage(const char* path) = 0;
    virtual void loadImageGrid(const char* path, int total, int across, int down, int cellWidth,
                               int cellHeight, int* handles) = 0;
    virtual void releaseImage(int image) = 0;

    virtual int loadSound(const char* path) = 0;
    virtual void playSoundLooped(int sound) = 0;
    virtual int soundState(int sound) = 0;
    virtual void stopSound(int sound) = 0;

    virtual void playMovie(const char* path) = 0;
};

// The back-end the platform functions forward to; null until one is installed. The
// platform does not own it.
void installBackend(Backend* backend);
Backend* installedBackend();

}  // namespace platform
