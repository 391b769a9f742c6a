/*
 * Streams an Ogg Vorbis file in the sound device's format. vorbisfile decodes 16-bit samples, an
 * SDL audio stream converts rate and channels, and fill drains that converter, decoding another
 * piece whenever it runs dry. At the end of the file the decoder goes back to the first sample, so
 * the music loops.
 */
#include "platform/sdl/music_stream.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <cstring>

namespace platform {

struct MusicStream::Parts {
    OggVorbis_File file{};
    bool fileOpen = false;
    SDL_AudioStream* converter = nullptr;  // the file's rate and channels to the device's
    ~Parts() {
        if (converter != nullptr) SDL_FreeAudioStream(converter);
        // ov_clear may run only on a file that ov_fopen opened, hence the flag.
        if (fileOpen) ov_clear(&file);
    }
};

std::unique_ptr<MusicStream> MusicStream::open(const std::string& file, int rate, int channels) {
    auto parts = std::make_unique<Parts>();
    if (rate <= 0 || channels <= 0 || ov_fopen(file.c_str(), &parts->file) != 0) return nullptr;
    parts->fileOpen = true;
    const vorbis_info* info = ov_info(&parts->file, -1);
    if (info == nullptr || info->channels <= 0 || info->rate <= 0) return nullptr;
    parts->converter = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(info->channels),
                                          static_cast<int>(info->rate), AUDIO_S16SYS,
                                          static_cast<Uint8>(channels), rate);
    if (parts->converter == nullptr) return nullptr;
    const ogg_int64_t total = ov_pcm_total(&parts->file, -1);
    // Multiplied before dividing to keep the precision: 441000 frames at 44100 become 480000 at
    // 48000.
    const long length = total > 0 ? static_cast<long>(total * rate / info->rate) : 0;
    return std::unique_ptr<MusicStream>(new MusicStream(std::move(parts), length));
}

MusicStream::MusicStream(std::unique_ptr<Parts> parts, long length)
    : parts(std::move(parts)), length(length) {}

MusicStream::~MusicStream() = default;

void MusicStream::rewind() {
    ov_pcm_seek(&parts->file, 0);
    // The converter may still hold samples decoded before the seek, which would otherwise be heard
    // first.
    SDL_AudioStreamClear(parts->converter);
}

bool MusicStream::decodeSome() {
    char buffer[8192];
    int section = 0;
    // Two bytes a sample, signed, in the machine's byte order; the result counts bytes, not
    // samples.
    const long got = ov_read(&parts->file, buffer, sizeof buffer,
                             SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0, 2, 1, &section);
    if (got == OV_HOLE) return true;  // a gap in the data: decoding goes on after it
    if (got <= 0) return false;
    return SDL_AudioStreamPut(parts->converter, buffer, static_cast<int>(got)) == 0;
}

void MusicStream::fill(std::uint8_t* out, int bytes) {
    int done = 0;
    bool rewound = false;  // and nothing came since: an empty or broken file
    while (done < bytes) {
        const int got = SDL_AudioStreamGet(parts->converter, out + done, bytes - done);
        if (got < 0) break;
        if (got > 0) {
            done += got;
            // Nothing from the converter means it needs more input, so a decoded piece goes in and
            // the loop asks again. A second end of file with no output in between stops the loop.
            rewound = false;
        } else if (!decodeSome()) {
            // On from the first sample without flushing the converter: no seam.
            if (rewound || ov_pcm_seek(&parts->file, 0) != 0) break;
            rewound = true;
        }
    }
    std::memset(out + done, 0, static_cast<size_t>(bytes - done));
}

}  // namespace platform
