// The movie player on a damaged movie file (fuzzed bytes): decoding it whole, then
// playing it to a screen that reads every pixel and sample it is given and closes the
// window after the first picture. Our code around FFmpeg must neither crash nor hand out
// a picture or a sound track of the wrong size.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/movie/movie_player.h"

namespace {

std::string movieFile;
volatile std::uint64_t sink;  // keeps the reads of every pixel and sample

void check(bool holds) {
    if (!holds) __builtin_trap();
}

class ReadingScreen : public platform::MovieScreen {
public:
    explicit ReadingScreen(int rate) : rate(rate) {}
    void audioFormat(int& deviceRate, int& deviceChannels) override {
        deviceRate = rate;
        deviceChannels = rate > 0 ? 2 : 0;
    }
    void begin() override {
        check(!begun);
        begun = true;
    }
    void startAudio(std::vector<std::int16_t> samples) override {
        check(begun && rate > 0 && !samples.empty() && samples.size() % 2 == 0);
        for (const std::int16_t sample : samples) sum += sample;
    }
    void stopAudio() override {}
    void showFrame(const std::uint8_t* rgb, int pitch, int width, int height) override {
        check(begun && width > 0 && height > 0 && pitch >= width * 3);
        for (int row = 0; row < height; ++row) {
            for (int at = 0; at < width * 3; ++at) sum += rgb[row * pitch + at];
        }
        ++shown;
    }
    // Closed after the first picture, and soon in any case: the player waits in real time.
    bool keepPlaying() override { return shown == 0 && ++asked < 8; }

    ~ReadingScreen() override { sink = sum; }

private:
    std::uint64_t sum = 0;
    int rate;
    bool begun = false;
    int shown = 0, asked = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    movieFile = (std::filesystem::temp_directory_path() /
                 ("kobbel-fuzz-movie-" + std::to_string(getpid()) + ".mpg"))
                    .string();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::ofstream(movieFile, std::ios::binary).write(reinterpret_cast<const char*>(data), size);
    const platform::MovieDecodeResult decoded = platform::decodeMovieFile(movieFile, 44100, 2);
    check(decoded.frames >= 0 && decoded.audioSamples >= 0);
    if (decoded.frames > 0) check(decoded.opened && decoded.width > 0 && decoded.height > 0);
    // Both with a sound device and without one.
    ReadingScreen screen(size % 2 == 0 ? 44100 : 0);
    platform::playMovieFile(movieFile, screen);
    return 0;
}
