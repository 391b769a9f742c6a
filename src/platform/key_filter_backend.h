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
    int present() override { return inner->present(); }
    int pumpMessages() override {
        const int result = inner->pumpMessages();
        if (result != 0) return result;
        inner->readAllKeys(keys.data());
        filter(frames++, keys.data());
        return 0;
    }
    int clearScreen() override { return inner->clearScreen(); }
    void draw(std::vector<DrawOp>&& draws) override { inner->draw(std::move(draws)); }
    std::optional<ImageSize> openImage(const std::string& file,
                                       std::optional<Colour> transparent) override {
        return inner->openImage(file, transparent);
    }
    bool isKeyDown(int scanCode) override {
        return scanCode >= 0 && scanCode < 256 && keys[scanCode] != 0;
    }
    void readAllKeys(std::uint8_t out[256]) override {
        for (int code = 0; code < 256; ++code) out[code] = keys[code];
    }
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
