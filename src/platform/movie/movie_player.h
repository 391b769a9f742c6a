#pragma once
// Movie playback through FFmpeg: MPEG-1 video and MP2 audio in a program stream. The
// window side (drawing, presenting, the sound device) is behind MovieScreen, so this
// header names no SDL or FFmpeg type.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class MovieScreen {
public:
    virtual ~MovieScreen() = default;
    // The sound device's rate and channel count for interleaved signed 16-bit samples;
    // rate 0 when there is no sound device.
    virtual void audioFormat(int& rate, int& channels) = 0;
    // Clears the screen before the first frame.
    virtual void begin() = 0;
    // Starts the movie's whole sound track; the screen keeps the samples until stopAudio.
    virtual void startAudio(std::vector<std::int16_t> samples) = 0;
    virtual void stopAudio() = 0;
    // Draws one RGB24 frame centred at scale 1 and shows it at once.
    virtual void showFrame(const std::uint8_t* rgb, int pitch, int width, int height) = 0;
    // Handles window events; false once the window has been closed.
    virtual bool keepPlaying() = 0;
};

// Plays a movie file (UTF-8 path) in real time until it ends or the window is closed.
// Returns at once when the file cannot be opened or has no video.
void playMovieFile(const std::string& file, MovieScreen& screen);

struct MovieDecodeResult {
    bool opened = false;  // the file opened and has a video stream
    int width = 0, height = 0;
    int frames = 0;         // video frames decoded and converted to RGB
    double seconds = 0;     // the movie's length by its frame times
    long audioSamples = 0;  // per channel, at the asked rate
};

// Decodes the whole movie as fast as it goes, showing nothing: the decoder's speed.
MovieDecodeResult decodeMovieFile(const std::string& file, int audioRate, int audioChannels);

}  // namespace platform
