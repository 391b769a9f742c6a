#pragma once
// Music decoded while it plays, a mixer buffer at a time, instead of whole at load: the
// Ogg Vorbis file stays open and only the next few thousand samples are decoded. This
// header names no SDL type, so tests can use it.

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class MusicStream {
public:
    // Interleaved signed 16-bit samples at `rate` with `channels` (the sound device's).
    // Null when the file cannot be opened or is not Ogg Vorbis.
    static std::unique_ptr<MusicStream> open(const std::string& file, int rate, int channels);
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // The piece's length in frames (one sample per channel) at the device's rate.
    long frames() const { return length; }
    // Back to the first sample. Not while the mixer may be reading.
    void rewind();
    // Fills `bytes` bytes, going on from the first sample after the last, so that a loop
    // has no seam; silence where nothing can be decoded.
    void fill(std::uint8_t* out, int bytes);

private:
    struct Parts;
    explicit MusicStream(std::unique_ptr<Parts> parts, long length);
    // Decodes the next piece into the converter; false at the end of the file.
    bool decodeSome();

    std::unique_ptr<Parts> parts;
    long length;
};

}  // namespace platform
