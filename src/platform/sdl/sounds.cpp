#include "platform/sdl/sounds.h"

#include <SDL_mixer.h>

namespace platform {
namespace {

// Called by the mixer, with the sound device locked, for each piece of the channel's
// chunk it mixes: the chunk's silence becomes the music's next samples.
void streamInto(int, void* samples, int bytes, void* stream) {
    static_cast<MusicStream*>(stream)->fill(static_cast<std::uint8_t*>(samples), bytes);
}

constexpr int chunkFrames = 1024;

}  // namespace

int Sounds::load(const std::string& file) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS) return -1;
    auto sound = std::make_unique<Sound>();
    sound->stream = MusicStream::open(file, rate, channels);
    if (!sound->stream) return -1;
    sound->silence.assign(static_cast<size_t>(chunkFrames) * channels, 0);
    sound->chunk =
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound->silence.data()),
                          static_cast<Uint32>(sound->silence.size() * sizeof(std::int16_t)));
    if (sound->chunk == nullptr) return -1;
    sounds.push_back(std::move(sound));
    const int count = static_cast<int>(sounds.size());
    if (Mix_AllocateChannels(-1) < firstChannel + count) Mix_AllocateChannels(firstChannel + count);
    return count - 1;
}

void Sounds::playLooped(int sound) {
    if (!valid(sound)) return;
    const int channel = firstChannel + sound;
    // Halted, the channel has no effect left and the mixer no longer reads the stream.
    Mix_HaltChannel(channel);
    Sound& playing = *sounds[sound];
    playing.stream->rewind();
    Mix_RegisterEffect(channel, streamInto, nullptr, playing.stream.get());
    Mix_PlayChannel(channel, playing.chunk, -1);
}

int Sounds::state(int sound) const {
    if (!valid(sound)) return -1;
    return Mix_Playing(firstChannel + sound) != 0 ? 1 : 0;
}

void Sounds::stop(int sound) {
    if (valid(sound)) Mix_HaltChannel(firstChannel + sound);
}

void Sounds::clear() {
    for (int sound = 0; sound < static_cast<int>(sounds.size()); ++sound) {
        Mix_HaltChannel(firstChannel + sound);
        Mix_FreeChunk(sounds[sound]->chunk);
    }
    sounds.clear();
}

void applyMusicVolume(int volume) {
    const int mixerVolume = (volume < 0 ? 0 : volume > 100 ? 100 : volume) * MIX_MAX_VOLUME / 100;
    // Chunks (the tracks, the movie's sound) and streamed music alike.
    Mix_MasterVolume(mixerVolume);
    Mix_VolumeMusic(mixerVolume);
}

}  // namespace platform
