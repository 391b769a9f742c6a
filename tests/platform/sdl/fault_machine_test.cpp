// Faults of the machine rather than of the level files: no sound device, no font, images
// that do not decode, a movie file cut short or corrupt, the window closed during the
// movie. The game plays on through each (or, for the closed window, ends cleanly).
// The real back-end runs in a process of its own (kobbel-sdl-run), since sound drivers
// and fonts are chosen once per process.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/fixture.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Mob 10 stands on the start cell: the movie plays in the first frame of play.
void putMovieMaidOnTheStartCell(ContentFixture& content) {
    std::vector<std::vector<int>> mobs(10, mobRow(6, 20, 16, 5, 0, 12, {4}));
    mobs.push_back(mobRow(0, 3, 3, 0, 1, 12, {4}));
    content.setMobs(mobs);
}

// Every image file of the folder replaced by bytes that decode as nothing.
void garbleImages(ContentFixture& content) {
    for (const auto& entry : fs::directory_iterator(content.folder() / "Image")) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".png") || name.ends_with(".bmp"))
            content.write("Image/" + name, "\x89PNG\r\n\x1a\n" + std::string(300, '\x5A'));
    }
}

// The first eighth of the movie (about a second), cut off or with its middle scrambled.
std::string movieStart() {
    const std::string movie = readFile(fs::path(KOBBEL_SOURCE_DIR) / "content/Image/kobb1.mpg");
    return movie.substr(0, movie.size() / 8);
}

struct MachineFault {
    const char* name;
    const char* environment;  // for the game's process
    std::function<void(ContentFixture&)> damage;
};

const std::vector<MachineFault>& machineFaults() {
    static const std::vector<MachineFault> faults = {
        {"NoSoundDevice", "SDL_AUDIODRIVER=no-such-device", nullptr},
        {"NoFontFound", "SDL_AUDIODRIVER=dummy FONTCONFIG_FILE=empty-fonts.conf", nullptr},
        {"ImagesThatFailToDecode", "SDL_AUDIODRIVER=dummy", garbleImages},
        {"MovieCutShort", "SDL_AUDIODRIVER=dummy",
         [](ContentFixture& content) {
             putMovieMaidOnTheStartCell(content);
             content.write("Image/kobb1.mpg", movieStart().substr(0, 70000));
         }},
        {"MovieCorrupt", "SDL_AUDIODRIVER=dummy",
         [](ContentFixture& content) {
             putMovieMaidOnTheStartCell(content);
             std::string movie = movieStart();
             for (size_t i = movie.size() / 4; i < movie.size() * 3 / 4; i += 5)
                 movie[i] = static_cast<char>(i * 37);
             content.write("Image/kobb1.mpg", movie);
         }},
        {"MovieOfNoise", "SDL_AUDIODRIVER=dummy",
         [](ContentFixture& content) {
             putMovieMaidOnTheStartCell(content);
             content.write("Image/kobb1.mpg", std::string(50000, '\xB7'));
         }},
    };
    return faults;
}

class MachineFaultOnRealBackend : public testing::TestWithParam<MachineFault> {};

}  // namespace

TEST_P(MachineFaultOnRealBackend, PlaysOn) {
    const MachineFault& fault = GetParam();
    const fs::path runner = fs::path(KOBBEL_BINARY_DIR) / "tests/kobbel-sdl-run";
    ASSERT_TRUE(fs::exists(runner)) << runner;
    ContentFixture content;
    // The real music, so that a missing sound device meets real sounds.
    fs::copy(fs::path(KOBBEL_SOURCE_DIR) / "content/Music", content.folder() / "Music",
             fs::copy_options::overwrite_existing);
    // The tutorial message on the start cell: text is drawn with the message font.
    content.setEvents({{0, 3, 3, 0, 320, 0}});
    content.write("empty-fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    content.write("keys.txt", "1 1 z\n30 30 z\n40 60 right\n");
    if (fault.damage) fault.damage(content);

    constexpr int frames = 70;
    const fs::path output = content.folder() / "output.txt";
    std::string environment = fault.environment;
    const auto fonts = environment.find("empty-fonts.conf");
    if (fonts != std::string::npos) environment.insert(fonts, content.folder().string() + "/");
    const std::string command = "cd '" + content.folder().string() + "' && env " + environment +
                                " SDL_VIDEODRIVER=offscreen timeout 120 '" + runner.string() +
                                "' . " + std::to_string(frames) + " keys.txt > output.txt 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << readFile(output);
    EXPECT_NE(readFile(output).find("kobbel-sdl-run: " + std::to_string(frames) + " frames"),
              std::string::npos)
        << readFile(output);
}

INSTANTIATE_TEST_SUITE_P(Faults, MachineFaultOnRealBackend, testing::ValuesIn(machineFaults()),
                         [](const testing::TestParamInfo<MachineFault>& info) {
                             return std::string(info.param.name);
                         });

// Closing the window while the movie plays ends the main loop at the next pass, with
// nothing drawn or run after it.
TEST(MachineFaultOnRecording, WindowClosedDuringTheMovieEndsTheRun) {
    ContentFixture content;
    putMovieMaidOnTheStartCell(content);
    auto session = content.start("1 1 z\n");
    session->backend().setCloseDuringMovie(true);
    while (session->backend().moviePlays() == 0 && session->framesRun() < 10) {
        ASSERT_TRUE(session->runFrame());
    }
    ASSERT_EQ(session->backend().moviePlays(), 1);
    EXPECT_FALSE(session->runFrame());
    EXPECT_TRUE(session->draws().empty());
    EXPECT_FALSE(session->runFrame());
}

// With no image decoding, nothing is drawn from an image, and play goes on: the player
// walks and the story's window opens as it would.
TEST(MachineFaultOnRecording, ImagesThatFailToDecodeDrawNothingAndPlayGoesOn) {
    ContentFixture content;
    garbleImages(content);
    content.setEvents({{0, 5, 3, 0, 320, 0}});
    auto session = content.start("1 1 z\n2 40 right\n");
    for (int frame = 0; frame < 300; ++frame) {
        ASSERT_TRUE(session->runFrame());
        for (const platform::DrawOp& op : session->draws()) {
            EXPECT_TRUE(op.src.empty()) << op.src;
        }
    }
    EXPECT_EQ(traceLine(*session, false)["player"]["column"], 5);
}
