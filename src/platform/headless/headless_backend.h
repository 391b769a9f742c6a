#pragma once
// A back-end with no window and no sound device: keys come from the caller frame by
// frame, the draw lists are kept, sounds only keep their play/stop state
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
    // A pulse of the frame, so that a test can close the "window" after some frames.
    void closeWindowAfterPresents(int presents) { presentsLeft = presents; }
    // Makes the movie call end the run, as closing the window during a movie does.
    void setCloseDuringMovie(bool close) { closeDuringMovie = close; }

    int initialise() override;
    void shutDown() override;
    int present() override;
    int pumpMessages() override;
    int clearScreen() override;

    void draw(std::vector<DrawOp>&& draws) override;
    std::optional<ImageSize> openImage(const std::string& file,
                                       std::optional<Colour> transparent) override;

    bool isKeyDown(int scanCode) override;
    void readAllKeys(std::uint8_t keys[256]) override;

    int loadSound(const char* path) override;
    void playSoundLooped(int sound) override;
    int soundState(int sound) override;
    void stopSound(int sound) override;

    void playMovie(const char* path) override;

private:
    struct Picture {
        bool decoded = false;
        int width = 0, height = 0;
    };
    const Picture& probe(const std::string& file);

    std::array<bool, 256> keysDown{};
    std::vector<DrawOp> recorded;
    std::map<std::string, Picture> pictures;  // decoded once per file and run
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
