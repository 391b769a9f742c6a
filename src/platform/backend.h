#pragma once
// What a back-end supplies behind the platform functions. One back-end is active at a
// time; the game never sees this class. The platform keeps the image and font handles
// and turns the game's drawing calls into a draw list; a back-end draws lists, it
// implements no drawing call of its own.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "platform/image_files.h"
#include "platform/platform.h"

namespace platform {

class Backend {
public:
    virtual ~Backend() = default;

    virtual int initialise() = 0;
    virtual void shutDown() = 0;
    virtual int present() = 0;
    virtual int pumpMessages() = 0;
    virtual int clearScreen() = 0;

    // The game's drawing since the last call, in the order it was made, to go onto the back
    // buffer; the back-end may keep the list's contents. The platform hands it over before
    // every present, clear and movie.
    virtual void draw(std::vector<DrawOp>&& draws) = 0;
    // Reads an image file (a path as contentFilePath names it) for drawing with the colour
    // key `transparent`, and answers its size; none when it cannot be read.
    virtual std::optional<ImageSize> openImage(const std::string& file,
                                               std::optional<Colour> transparent) = 0;

    virtual bool isKeyDown(int scanCode) = 0;
    virtual void readAllKeys(std::uint8_t keys[256]) = 0;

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

// Hands the draws made since the last hand-over to the installed back-end now (a tool
// that draws without presenting takes its list this way).
void handOverDraws();
// Image and font handles that have not been released, so that a test can see that
// nothing piles up.
int liveImages();
int liveFonts();

}  // namespace platform
