#pragma once
// The window side of the movie: its frames drawn into the back buffer and shown, its sound
// track on a mixer channel of its own. The back-end lends the renderer and the presenting.

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/movie/movie_player.h"

namespace platform {

// What the movie needs from the window it plays in.
struct MovieHost {
    std::function<void()> clearAndShow;    // a black screen before the first frame
    std::function<void()> showBackBuffer;  // a frame drawn into the back buffer
    std::function<bool()> pumpEvents;      // false once the window has been closed
};

class SdlMovieScreen final : public MovieScreen {
public:
    SdlMovieScreen(SDL_Renderer* renderer, bool audioOpen, int channel, MovieHost host)
        : renderer(renderer), audioOpen(audioOpen), channel(channel), host(std::move(host)) {}
    ~SdlMovieScreen() override;
    SdlMovieScreen(const SdlMovieScreen&) = delete;
    SdlMovieScreen& operator=(const SdlMovieScreen&) = delete;

    void audioFormat(int& rate, int& channels) override;
    void begin() override { host.clearAndShow(); }
    void startAudio(std::vector<std::int16_t> samples) override;
    void stopAudio() override;
    void showFrame(const std::uint8_t* rgb, int pitch, int width, int height) override;
    bool keepPlaying() override { return host.pumpEvents(); }

private:
    SDL_Renderer* renderer;
    bool audioOpen;
    int channel;
    MovieHost host;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0, textureHeight = 0;
    std::vector<std::int16_t> samples;
    Mix_Chunk* chunk = nullptr;
};

}  // namespace platform
