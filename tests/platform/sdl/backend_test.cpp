// The real back-end: the shared drawing rules through the off-screen renderer, the key
// table, sounds and images on a dummy device, and the movie player.

#include "platform/sdl/backend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/movie/movie_player.h"
#include "platform/sdl/keys.h"
#include "platform/sdl/music_stream.h"
#include "platform/text.h"
#include "story/message_window.h"
#include "story/story_texts.h"

namespace fs = std::filesystem;
using platform::DrawOp;

namespace {

// Colours are 0xRRGGBB, as the off-screen renderer returns its pixels. Black is also what a pixel
// reads as when nothing was drawn on it.
constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t blue = 0x0000FF;
constexpr std::uint32_t red = 0xFF0000;

// A folder of this test process, removed when it ends.
const fs::path& scratch() {
    // Being a local static, the folder is made on the first call and removed by the destructor at
    // normal exit. The process id in its name keeps test processes running side by side out of
    // each other's files.
    static const struct Folder {
        fs::path path = fs::temp_directory_path() / ("kobbel_sdl_test_" + std::to_string(getpid()));
        Folder() { fs::create_directories(path); }
        ~Folder() {
            // The overload that takes an error code does not throw on a file system error; an
            // exception leaving this destructor would end the process.
            std::error_code error;
            fs::remove_all(path, error);
        }
    } folder;
    return folder.path;
}

// A 24-bit BMP, rows of 0xRRGGBB pixels.
void writeBmp(const fs::path& file, const std::vector<std::vector<std::uint32_t>>& rows) {
    // Needs at least one row, and every row as wide as the first, because rows[0] sets the width
    // for all.
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows[0].size());
    // BMP rows are padded to a multiple of four bytes: 3 pixels take 9 bytes and become 12, 2
    // pixels take 6 and become 8.
    const int stride = (width * 3 + 3) / 4 * 4;
    // 54 is the 14-byte file header plus the 40-byte info header. The vector starts zeroed, which
    // supplies the row padding and the header fields not set below, among them compression 0 for
    // plain pixels.
    std::vector<std::uint8_t> bytes(54 + static_cast<size_t>(stride) * height);
    // Stores the lowest byte first, as BMP requires, whatever the byte order of the machine.
    auto put32 = [&](size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, static_cast<std::uint32_t>(bytes.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    // One colour plane, and 24 bits a pixel below it. Both are two-byte fields whose high byte
    // stays 0.
    bytes[26] = 1;
    bytes[28] = 24;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = rows[y][x];
            // A positive height means the bottom row is stored first, so y is flipped. With height
            // 3 and stride 12, the pixel x = 1, y = 0 goes to 54 + 2 * 12 + 3 = 81.
            const size_t at = 54 + static_cast<size_t>(height - 1 - y) * stride + 3 * x;
            // Within a pixel the order is blue, green, red.
            bytes[at] = pixel & 0xFF;
            bytes[at + 1] = (pixel >> 8) & 0xFF;
            bytes[at + 2] = (pixel >> 16) & 0xFF;
        }
    }
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before a renderer opens it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Passes the corners on unsorted, so that a test can check how the renderer treats either order.
DrawOp fill(int x1, int y1, int x2, int y2, std::array<int, 3> rgb) {
    DrawOp op;
    op.kind = DrawOp::Kind::fill;
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.rgb = rgb;
    return op;
}

// Sets only what the image kinds share. The caller still has to place it: x and y, for a pivot
// also pivotX and pivotY, and for a quad the four corner points.
DrawOp image(DrawOp::Kind kind, const fs::path& file, int width, int height) {
    DrawOp op;
    op.kind = kind;
    op.src = file.string();
    op.srcWidth = width;
    op.srcHeight = height;
    op.transparent = platform::makeColour(0, 255, 0);  // the key the game loads images with
    return op;
}

// The pixels of one 640 by 480 picture, row after row. at does not check its range: an x of 640
// would read the first pixel of the next row.
struct Frame {
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * 640 + x]; }
};

Frame render(const std::vector<DrawOp>& draws) {
    Frame frame{platform::renderDrawsToPixels(draws)};
    EXPECT_EQ(frame.pixels.size(), 640u * 480u);
    // The size check above does not stop the test, so an empty result is replaced by a full
    // picture in a colour no test expects. Later calls of at stay in range and fail as comparisons
    // instead of reading out of bounds.
    if (frame.pixels.empty()) frame.pixels.assign(640 * 480, 0xDEAD);
    return frame;
}

TEST(OffscreenRenderer, FillTakesCornersInEitherOrderAndExcludesRightAndBottom) {
    const std::array<int, 3> white{255, 255, 255};
    const Frame forward = render({fill(10, 20, 30, 40, white)});
    // The three other ways to name the same rectangle; the whole pictures must match, not just the
    // corners.
    for (const auto& corners :
         std::vector<std::array<int, 4>>{{30, 40, 10, 20}, {10, 40, 30, 20}, {30, 20, 10, 40}}) {
        EXPECT_EQ(render({fill(corners[0], corners[1], corners[2], corners[3], white)}).pixels,
                  forward.pixels);
    }
    EXPECT_EQ(forward.at(10, 20), 0xFFFFFFu);
    EXPECT_EQ(forward.at(29, 39), 0xFFFFFFu);
    EXPECT_EQ(forward.at(30, 39), black);
    EXPECT_EQ(forward.at(29, 40), black);
    EXPECT_EQ(forward.at(9, 20), black);
    // No width or no height: nothing.
    const Frame empty = render({fill(50, 50, 50, 60, white), fill(70, 50, 80, 50, white)});
    EXPECT_EQ(empty.at(50, 55), black);
    EXPECT_EQ(empty.at(75, 50), black);
}

TEST(OffscreenRenderer, PureGreenIsSeeThroughAndImagesLandWhereAsked) {
    const fs::path folder = scratch();
    // Left column pure green, the rest red; almost-green stays opaque.
    writeBmp(folder / "keyed.bmp",
             {{0x00FF00, red, red}, {0x00FF00, 0x00FE00, red}, {0x00FF00, red, red}});
    const fs::path file = folder / "keyed.bmp";
    DrawOp plain = image(DrawOp::Kind::image, file, 3, 3);
    plain.x = 10;
    plain.y = 10;
    DrawOp pivot = image(DrawOp::Kind::pivot, file, 3, 3);
    pivot.x = 50;
    pivot.y = 50;
    pivot.pivotX = 1;
    pivot.pivotY = 2;  // top-left (49, 48)
    DrawOp centre = image(DrawOp::Kind::centre, file, 3, 3);
    centre.x = 100;
    centre.y = 100;  // odd size: top-left (99, 99)
    // The blue ground is drawn first, so a see-through pixel reads blue and cannot be confused
    // with an undrawn black one. The centre image starts at 100 - 3 / 2 = 99 by integer division.
    const Frame frame = render({fill(0, 0, 640, 480, {0, 0, 255}), plain, pivot, centre});
    EXPECT_EQ(frame.at(10, 10), blue);
    EXPECT_EQ(frame.at(11, 10), red);
    // One step away from the key colour is enough to be drawn: the match is exact, so smoothing or
    // a tolerance would break this.
    EXPECT_EQ(frame.at(11, 11), 0x00FE00u);
    EXPECT_EQ(frame.at(12, 12), red);
    EXPECT_EQ(frame.at(13, 12), blue);
    EXPECT_EQ(frame.at(49, 48), blue);
    EXPECT_EQ(frame.at(50, 48), red);
    EXPECT_EQ(frame.at(51, 50), red);
    EXPECT_EQ(frame.at(50, 51), blue);
    EXPECT_EQ(frame.at(99, 99), blue);
    EXPECT_EQ(frame.at(100, 99), red);
    EXPECT_EQ(frame.at(101, 101), red);
    EXPECT_EQ(frame.at(102, 101), blue);
}

TEST(OffscreenRenderer, QuadStretchesTheImageInsideItsCorners) {
    const fs::path folder = scratch();
    writeBmp(folder / "red.bmp", {{red, red}, {red, red}});
    DrawOp quad = image(DrawOp::Kind::quad, folder / "red.bmp", 2, 2);
    // Corners run top left, top right, bottom right, bottom left. At y = 110 the slanted sides are
    // at x = 96 and 204, so 90 and 210 must stay black although both are inside the bounding box
    // of 60 to 240.
    quad.points = {100, 100, 200, 100, 240, 200, 60, 200};  // a trapezoid
    const Frame frame = render({quad});
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {150, 150}, {102, 102}, {198, 102}, {230, 195}, {70, 195}})
        EXPECT_EQ(frame.at(x, y), red) << x << "," << y;
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{90, 110}, {210, 110}, {150, 98}, {150, 202}, {55, 195}})
        EXPECT_EQ(frame.at(x, y), black) << x << "," << y;
}

TEST(OffscreenRenderer, FilledCircleOfRadiusTen) {
    DrawOp circle;
    circle.kind = DrawOp::Kind::circle;
    circle.x = 100;
    circle.y = 100;
    circle.radius = 10;
    circle.filled = true;
    const Frame frame = render({fill(0, 0, 640, 480, {0, 0, 255}), circle});
    // The rim counts as inside: 10 to either side is filled, making the circle 21 pixels wide.
    // (107, 107) has a squared distance of 98, within 100, while (108, 108) and (92, 92) below
    // have 128.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {100, 100}, {110, 100}, {90, 100}, {100, 90}, {100, 110}, {107, 107}})
        EXPECT_EQ(frame.at(x, y), black) << x << "," << y;
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{111, 100}, {100, 111}, {108, 108}, {92, 92}})
        EXPECT_EQ(frame.at(x, y), blue) << x << "," << y;
}

TEST(OffscreenRenderer, OutlinedTextIsRingedInBlack) {
    if (!platform::japaneseFontInstalled()) GTEST_SKIP() << "no Japanese font installed";
    DrawOp text;
    text.kind = DrawOp::Kind::text;
    text.x = 100;
    text.y = 100;
    text.rgb = {250, 250, 250};
    text.createdFont = true;
    // The message font as the game asks for it.
    text.fontFace = platform::shiftJisToUtf8(messageFontFace);
    text.fontSize = messageFontSize;
    text.fontThickness = messageFontThickness;
    text.fontType = messageFontType;
    text.text = "やばい！A";
    const Frame frame = render({fill(0, 0, 640, 480, {0, 0, 255}), text});
    int bright = 0, dark = 0;
    for (int y = 90; y < 140; ++y) {
        for (int x = 90; x < 300; ++x) {
            const std::uint32_t p = frame.at(x, y);
            if (p == black) ++dark;
            // The fill is 250 in each channel; the limit of 200 also takes in slightly blended
            // edge pixels but neither the blue ground nor the outline.
            if ((p >> 16) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200) {
                ++bright;
                // Outline and fill line up: a glyph's core never touches the background.
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                    EXPECT_NE(frame.at(x + dx, y + dy), blue) << x << "," << y;
            }
        }
    }
    // Without these counts a picture with no text would pass, because the neighbour check runs
    // only on bright pixels.
    EXPECT_GT(bright, 50);
    EXPECT_GT(dark, 50);
    // The glyphs stand near the asked position, not elsewhere.
    EXPECT_EQ(frame.at(95, 95), blue);
}

TEST(OffscreenRenderer, UnwritablePngIsAnError) {
    std::string error;
    EXPECT_FALSE(platform::renderDrawsToPng({}, "/nonexistent-folder/shot.png", error));
    // The message must name the path, so that the user can tell which file could not be written.
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos);
    const fs::path shot = scratch() / "shot.png";
    EXPECT_TRUE(platform::renderDrawsToPng({fill(0, 0, 10, 10, {1, 2, 3})}, shot.string(), error));
    EXPECT_GT(fs::file_size(shot), 0u);
}

TEST(KeyTable, GameKeysAndNeighboursMapToDirectInputCodes) {
    // In DirectInput codes, keys that share a legend can differ by just 0x80: Keypad 7 is 0x47 and
    // Home 0xC7, Return is 0x1C and Keypad Enter 0x9C. Mixing up such a pair is the mistake these
    // cases would catch.
    const std::vector<std::pair<const char*, int>> cases = {
        {"Z", 0x2C},          {"Escape", 0x01}, {"Up", 0xC8},        {"Down", 0xD0},
        {"Left", 0xCB},       {"Right", 0xCD},  {"Q", 0x10},         {"1", 0x02},
        {"0", 0x0B},          {"Space", 0x39},  {"F1", 0x3B},        {"F12", 0x58},
        {"Home", 0xC7},       {"PageUp", 0xC9}, {"End", 0xCF},       {"PageDown", 0xD1},
        {"Insert", 0xD2},     {"Delete", 0xD3}, {"Keypad 7", 0x47},  {"Keypad Enter", 0x9C},
        {"Right Ctrl", 0x9D}, {"Return", 0x1C}, {"Left Shift", 0x2A}};
    for (const auto& [name, code] : cases)
        EXPECT_EQ(platform::directInputCodeForKeyName(name), code) << name;
    // 0 stands for no key, so callers can test the result before using it as an index.
    EXPECT_EQ(platform::directInputCodeForKeyName("no such key"), 0);
}

// The real back-end on SDL's dummy video and audio drivers.
class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already named in the environment. This has to come
        // before initialise, when SDL picks its drivers.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        backend = platform::makeSdlBackend();
        ASSERT_EQ(backend->initialise(), 0);
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when SetUp was skipped or failed, and a skipped MovieTest
        // has made no back-end.
        if (backend) backend->shutDown();
    }
    std::unique_ptr<platform::Backend> backend;
};

TEST_F(SdlBackendTest, GridLoadOfATooSmallImageGivesNoHandles) {
    const fs::path file = scratch() / "small.bmp";
    writeBmp(file, {{red, red}, {red, red}});
    // Hands over a plain pointer; the fixture keeps ownership, so the back-end must be uninstalled
    // again before the fixture is destroyed.
    platform::installBackend(backend.get());
    ASSERT_EQ(platform::initialise(), 0);
    int handles[4] = {-1, -1, -1, -1};
    // Asks for 2 by 2 cells of 32 by 32 from an image of 2 by 2 pixels, so every handle must be
    // -1. The second call takes the same image as four cells of one pixel, which fits.
    platform::loadImageGrid(file.c_str(), 4, 2, 2, 32, 32, handles);
    for (int handle : handles) EXPECT_EQ(handle, -1);
    platform::loadImageGrid(file.c_str(), 4, 2, 2, 1, 1, handles);
    for (int handle : handles) EXPECT_GE(handle, 0);
    EXPECT_EQ(platform::loadImage("no/such/file.png"), -1);
    platform::shutDown();
    platform::installBackend(nullptr);
}

TEST_F(SdlBackendTest, SoundPlaysLoopedStopsAndAnswersForBadHandles) {
    const int sound = backend->loadSound(KOBBEL_SOURCE_DIR "/content/Music/area1.ogg");
    if (sound == -1) GTEST_SKIP() << "no sound device or no music file";
    // The states seen here are 0 for a loaded sound that is not playing, 1 for playing and -1 for
    // a handle that names no sound.
    EXPECT_EQ(backend->soundState(sound), 0);
    backend->playSoundLooped(sound);
    EXPECT_EQ(backend->soundState(sound), 1);
    backend->stopSound(sound);
    EXPECT_EQ(backend->soundState(sound), 0);
    EXPECT_EQ(backend->soundState(sound + 7), -1);
    EXPECT_EQ(backend->loadSound("no/such.ogg"), -1);
}

// The music is decoded as it plays: the sample after the last is the first (a loop has
// no seam), and a rewind starts again from the first sample.
TEST(MusicStream, LoopsWithoutASeamAndRewindsToTheFirstSample) {
    const std::string file = KOBBEL_SOURCE_DIR "/content/Music/area1.ogg";
    auto stream = platform::MusicStream::open(file, 44100, 2);
    ASSERT_TRUE(stream);
    const long length = stream->frames();
    // Length is counted in frames, one sample for each channel, at the rate asked for: 48 seconds,
    // or 2116800 frames.
    EXPECT_EQ(length, 48 * 44100);
    // Pieces of an odd size, as the mixer asks, across two loops.
    constexpr long piece = 997;
    std::vector<std::int16_t> played;
    // Collects two full loops and one piece more, in single samples, hence the factor 2 for
    // stereo. The last comparison below reads exactly to that end.
    while (static_cast<long>(played.size()) < 2 * (2 * length + piece)) {
        std::vector<std::int16_t> samples(2 * piece);
        // The size is in bytes: 997 frames of two channels with two bytes each, 3988 in all.
        stream->fill(reinterpret_cast<std::uint8_t*>(samples.data()), 4 * piece);
        played.insert(played.end(), samples.begin(), samples.end());
    }
    const auto first = played.begin();
    // Rules out silence in the first second, which would make the comparisons below pass without
    // proving anything.
    EXPECT_TRUE(std::any_of(first, first + 2 * 44100, [](std::int16_t s) { return s != 0; }));
    // The second loop must equal the first sample for sample; the line after it checks the start
    // of the third.
    EXPECT_TRUE(std::equal(first, first + 2 * length, first + 2 * length));
    EXPECT_TRUE(std::equal(first, first + 2 * piece, first + 4 * length));

    std::vector<std::int16_t> again(2 * piece);
    stream->rewind();
    stream->fill(reinterpret_cast<std::uint8_t*>(again.data()), 4 * piece);
    EXPECT_TRUE(std::equal(again.begin(), again.end(), first));

    // Another device rate and channel count is converted to.
    auto mono = platform::MusicStream::open(file, 22050, 1);
    ASSERT_TRUE(mono);
    // The same 48 seconds at half the rate give half the frames. The buffer of 3988 bytes now
    // holds 1994 mono frames.
    EXPECT_EQ(mono->frames(), 48 * 22050);
    mono->fill(reinterpret_cast<std::uint8_t*>(again.data()), 4 * piece);
    EXPECT_TRUE(std::any_of(again.begin(), again.end(), [](std::int16_t s) { return s != 0; }));

    EXPECT_FALSE(
        platform::MusicStream::open(KOBBEL_SOURCE_DIR "/content/Image/title.png", 44100, 2));
    EXPECT_FALSE(platform::MusicStream::open("no/such.ogg", 44100, 2));
}

// Time since it was made. The wall time is never shorter than what the code waited; its own
// time is the wall time less the time the thread stood ready to run while other work had
// the processors (the kernel's run-queue delay), so a busy machine does not lengthen it,
// while the code's own waits and work still count.
class OwnTime {
public:
    double wallSeconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Subtracts only the waiting added since construction: with 3.0 s on the wall and the counter
    // gone from 0.5 to 1.2 s, 2.3 s remain.
    double seconds() const { return wallSeconds() - (secondsWaitingToRun() - waitedBefore); }

private:
    // Reads the counter of the calling thread, so an OwnTime must be made and asked on the same
    // thread. If the file is not there, both numbers stay 0 and seconds equals wallSeconds.
    static double secondsWaitingToRun() {
        std::ifstream in("/proc/thread-self/schedstat");
        long long onProcessor = 0, waiting = 0;  // nanoseconds; none where the kernel keeps none
        in >> onProcessor >> waiting;
        return static_cast<double>(waiting) / 1e9;
    }
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    double waitedBefore = secondsWaitingToRun();
};

// A small MPEG-1 program stream with MP2 sound, made by the ffmpeg tool.
class MovieTest : public SdlBackendTest {
protected:
    // Has to match the -t 1 in the ffmpeg command below, as the time limits of the tests are built
    // on it.
    static constexpr double length = 1.0;
    void SetUp() override {
        movie = scratch() / "movie.mpg";
        // The movie stays in the scratch folder, so later tests of the same process reuse it.
        if (!fs::exists(movie)) {
            const std::string command =
                "ffmpeg -loglevel error -y -f lavfi -i testsrc=size=320x240:rate=30 -f lavfi -i "
                "sine=frequency=440:sample_rate=44100 -t 1 -c:v mpeg1video -b:v 1M -c:a mp2 -f "
                "mpeg " +
                movie.string() + " 2>/dev/null";
            if (std::system("command -v ffmpeg >/dev/null 2>&1") != 0 ||
                std::system(command.c_str()) != 0)
                GTEST_SKIP() << "no ffmpeg tool to make a movie";
        }
        // Comes last, so a test skipped for want of ffmpeg never starts SDL.
        SdlBackendTest::SetUp();
    }
    fs::path movie;
};

TEST_F(MovieTest, DecodesFiveTimesFasterThanRealTime) {
    // Processor time, not wall time: other work on the machine must not fail the test.
    const std::clock_t start = std::clock();
    const platform::MovieDecodeResult result = platform::decodeMovieFile(movie.string(), 44100, 2);
    const double spent = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    ASSERT_TRUE(result.opened);
    EXPECT_EQ(result.width, 320);
    EXPECT_EQ(result.height, 240);
    // One second at 30 pictures a second, with some slack for how the encoder and decoder treat
    // the ends.
    EXPECT_NEAR(result.frames, 30, 2);
    EXPECT_NEAR(result.seconds, length, 0.1);
    // Counts sample frames, so asking for two channels does not double the number. The slack is a
    // tenth.
    EXPECT_NEAR(result.audioSamples, 44100, 4410);
    EXPECT_LT(spent, result.seconds / 5);
}

TEST_F(MovieTest, PlaysInRealTimeAndReturns) {
    const std::string path = movie.string() + " ";  // the blank Windows drops
    const OwnTime taken;
    backend->playMovie(path.c_str());
    // The lower limit uses wall time, because own time leaves out waiting and could fall short on
    // a busy machine. The upper limit uses own time for the opposite reason: a busy machine must
    // not push it over.
    EXPECT_GT(taken.wallSeconds(), length * 0.9);
    EXPECT_LT(taken.seconds(), length + 1.5);
    // After the movie the back-end must still answer as before: no request to quit left behind,
    // and a frame can be shown.
    EXPECT_EQ(backend->pumpMessages(), 0);
    EXPECT_EQ(backend->present(), 0);
}

TEST_F(MovieTest, MissingOrDamagedFilesReturnWithoutHarm) {
    std::ifstream in(movie, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string scrambled = bytes;
    // Overwrites every seventh byte between a third and half of the file. The start stays whole,
    // so the decoder gets going before it meets the damage, and the values depend only on the
    // position, so each run sees the same file.
    for (size_t i = bytes.size() / 3; i < bytes.size() / 2; i += 7)
        scrambled[i] = static_cast<char>(i * 31);
    // Cut in the middle, cut after 600 bytes, damaged inside, no movie data at all, and no bytes
    // at all.
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"half", bytes.substr(0, bytes.size() / 2)},
        {"head", bytes.substr(0, 600)},
        {"scrambled", scrambled},
        {"noise", std::string(20000, '\xB7')},
        {"empty", ""}};
    for (const auto& [name, content] : damaged) {
        const fs::path file = scratch() / (name + ".mpg");
        std::ofstream(file, std::ios::binary) << content;
        const OwnTime taken;
        backend->playMovie(file.c_str());
        // A damaged file may still play what can be decoded, so it gets the same limit as the
        // whole movie. What must not happen is waiting for data that never comes.
        EXPECT_LT(taken.seconds(), length + 1.5)
            << name << ", " << taken.wallSeconds() << " s wall";
    }
    // With the decoders loaded (once, by the first movie), a missing file returns at once.
    const OwnTime missing;
    backend->playMovie((scratch() / "missing.mpg").c_str());
    EXPECT_LT(missing.seconds(), 0.2) << "of " << missing.wallSeconds() << " s on the wall clock";
    EXPECT_EQ(backend->pumpMessages(), 0);
}

}  // namespace
