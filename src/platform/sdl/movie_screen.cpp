/*
 * Draws movie frames into the renderer and plays the sound track as one mixer chunk. The chunk
 * points into the sample vector instead of copying it, so the two are set up and dropped together.
 * One streaming texture serves frame after frame and is remade when the frame size changes.
 */
#include "platform/sdl/movie_screen.h"

#include "platform/rules/display.h"

namespace platform {

SdlMovieScreen::~SdlMovieScreen() {
    stopAudio();
    if (texture != nullptr) SDL_DestroyTexture(texture);
}

void SdlMovieScreen::audioFormat(int& rate, int& channels) {
    rate = 0;
    channels = 0;
    Uint16 format = 0;
    int frequency = 0, count = 0;
    // Both stay 0 unless the device takes native signed 16-bit samples, the format startAudio
    // hands over.
    if (audioOpen && Mix_QuerySpec(&frequency, &format, &count) != 0 && format == AUDIO_S16SYS) {
        rate = frequency;
        channels = count;
    }
}

void SdlMovieScreen::startAudio(std::vector<std::int16_t> movieSamples) {
    stopAudio();
    if (!audioOpen || movieSamples.empty()) return;
    samples = std::move(movieSamples);
    chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()),
                              static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
    if (chunk != nullptr) Mix_PlayChannel(channel, chunk, 0);
}

void SdlMovieScreen::stopAudio() {
    if (chunk != nullptr) {
        // Halted first, as the mixer thread may still be reading the samples, which go last.
        Mix_HaltChannel(channel);
        Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
    samples = {};
}

void SdlMovieScreen::showFrame(const std::uint8_t* rgb, int pitch, int width, int height) {
    if (texture == nullptr || width != textureWidth || height != textureHeight) {
        if (texture != nullptr) SDL_DestroyTexture(texture);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                    width, height);
        textureWidth = width;
        textureHeight = height;
    }
    if (texture == nullptr) return;
    SDL_UpdateTexture(texture, nullptr, rgb, pitch);
    // Top-left corner at half the spare room, rounded down (also when the movie is larger).
    auto floorHalf = [](int spare) { return spare >= 0 ? spare / 2 : -((1 - spare) / 2); };
    // For a movie 3 pixels too wide the spare room is -3 and the corner -2; plain division would
    // give -1.
    const SDL_Rect to{floorHalf(backBufferWidth - width), floorHalf(backBufferHeight - height),
                      width, height};
    SDL_RenderCopy(renderer, texture, nullptr, &to);
    host.showBackBuffer();
}

}  // namespace platform
