#pragma once
// The game's sounds on SDL_mixer: each plays on a channel of its own, so that the mixer
// can be asked whether it plays, and is decoded from its file while it plays.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/music_stream.h"

struct Mix_Chunk;

namespace platform {

class Sounds {
public:
    // Sound n plays on channel firstChannel + n.
    explicit Sounds(int firstChannel) : firstChannel(firstChannel) {}
    ~Sounds() { clear(); }
    Sounds(const Sounds&) = delete;
    Sounds& operator=(const Sounds&) = delete;

    // The sound device must be open. -1 when the file is not Ogg Vorbis.
    int load(const std::string& file);
    // Starts the sound from its first sample, looped without end.
    void playLooped(int sound);
    // 1 while the sound plays, 0 when not, -1 for a handle that is not valid.
    int state(int sound) const;
    void stop(int sound);
    // Stops and forgets every sound; before the sound device closes.
    void clear();

private:
    struct Sound {
        std::unique_ptr<MusicStream> stream;
        std::vector<std::int16_t> silence;  // the looped chunk whose samples the stream replaces
        Mix_Chunk* chunk = nullptr;
    };
    bool valid(int sound) const { return sound >= 0 && sound < static_cast<int>(sounds.size()); }

    int firstChannel;
    std::vector<std::unique_ptr<Sound>> sounds;
};

// Music and movie volume, 0..100.
void applyMusicVolume(int volume);

}  // namespace platform
