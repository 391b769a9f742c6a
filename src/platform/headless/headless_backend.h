#pragma once
// A back-end with no window and no sound device: keys come from the caller frame by
// frame, every drawing call is kept as a list, sounds only keep their play/stop state
// and the movie call is counted. Tests and the trace tool run the game on it.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/draw_list.h"

namespace platform {

class HeadlessBackend : public Backend {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;

    // The keys that are down from now on, until the next call.
    void setKeysDown(const std::array<bool, 256>& keys) { keysDown = keys; }
    // Draws recorded since the last call; the list starts empty again.
    std::vector<DrawOp> takeDraws();
    const std::vector<DrawOp>& draws() const { return recorded; }
    int moviePlays() const { return movieCount; }
    // Whether the sound loaded from this file (as the game names it, '\\' or '/' between
    // folders) is playing.
    bool isPlaying(const std::string& file) const;
    // What an image handle stands for, for replaying draws elsewhere.
    struct ImageSource {
        std::string file;
        int cell = -1;
        int left = 0, top = 0, width = 0, height = 0;
        std::optional<Colour> transparent;
    };
    const ImageSource* imageSource(int image) const;
    // A pulse of the frame, so that a test can close the "window" after some frames.
    void closeWindowAfterPresents(int presents) { presentsLeft = presents; }
    // Makes the movie call end the run, as closing the window during a movie does.
    void setCloseDuringMovie(bool close) { closeDuringMovie = close; }

    int initialise() override;
    void shutDown() override;
    void setTransparentColour(int red, int green, int blue) override;
    int present() override;
    int pumpMessages() override;
    int clearScreen() override;

    void fillRect(int x1, int y1, int x2, int y2, Colour colour) override;
    void drawImage(int x, int y, int image) override;
    void drawImageOnQuad(const int xs[4], const int ys[4], int image) override;
    void drawImageAboutPivot(int x, int y, int pivotX, int pivotY, int image) override;
    void drawImageCentred(int x, int y, int image) override;
    void drawCircle(int x, int y, int radius, Colour colour, bool filled) override;
    void drawText(int x, int y, const char* text, Colour colour, int font) override;

    int createFont(const char* faceName, int size, int thickness, int fontType) override;
    void releaseFont(int font) override;

    bool isKeyDown(int scanCode) override;
    void readAllKeys(std::uint8_t keys[256]) override;

    int loadImage(const char* path) override;
    void loadImageGrid(const char* path, int total, int across, int down, int cellWidth,
                       int cellHeight, int* handles) override;
    void releaseImage(int image) override;

    int loadSound(const char* path) override;
    void playSoundLooped(int sound) override;
    int soundState(int sound) override;
    void stopSound(int sound) override;

    void playMovie(const char* path) override;

    // Live handles, so that a test can see that nothing piles up over many new games.
    int liveImages() const;
    int liveFonts() const;

private:
    struct Picture {
        bool decoded = false;
        int width = 0, height = 0;
    };
    const Picture& probe(const std::string& file);
    DrawOp& record(DrawOp::Kind kind);
    int storeImage(const ImageSource& source);
    DrawOp* recordImage(DrawOp::Kind kind, int image);

    std::array<bool, 256> keysDown{};
    std::vector<DrawOp> recorded;
    std::map<std::string, Picture> pictures;  // decoded once per file and run
    std::vector<std::unique_ptr<ImageSource>> images;
    std::optional<Colour> transparent;  // taken by the images loaded from now on
    struct FontRequest {
        std::string face;
        int size = 0, thickness = 0, type = 0;
    };
    std::vector<std::optional<FontRequest>> fonts;
    struct Sound {
        std::string file;
        bool playing = false;
    };
    std::vector<std::unique_ptr<Sound>> sounds;
    int movieCount = 0;
    int presentsLeft = -1;
    bool closed = false;
    bool closeDuringMovie = false;
};

}  // namespace platform
