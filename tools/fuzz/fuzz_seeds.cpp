// Writes the seed corpora of the fuzzers from the content folder: OUT/<target>/<n>.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "content_folder.h"
#include "tiled_project.h"

namespace fs = std::filesystem;

namespace {

void writeSeed(const fs::path& folder, int number, const std::string& bytes) {
    fs::create_directories(folder);
    std::ofstream(folder / ("seed-" + std::to_string(number)), std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds OUT_DIR\n");
        return 2;
    }
    const fs::path out = argv[1];
    const fuzz::ContentFolder content(KOBBEL_SOURCE_DIR "/content");
    const auto& files = fuzz::levelFiles();
    const std::string marker(fuzz::sectionMarker);
    std::string game = fuzz::walkKeys();
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string& bytes = content.good(files[i]);
        writeSeed(out / "csv_table", i, bytes);
        if (i < 14) writeSeed(out / "room_grids", i, std::string(1, static_cast<char>(i)) + bytes);
        game += marker + bytes;
    }
    writeSeed(out / "links_events", 0, content.good(files[14]) + marker + content.good(files[15]));
    writeSeed(out / "mobs", 0, content.good(files[16]));
    writeSeed(out / "game", 0, game);
    // The castle's rooms as Tiled maps, without the blanks that would pass the length cap.
    std::vector<tiled::Problem> problems;
    if (const auto data = tiled::readLevelFiles(KOBBEL_SOURCE_DIR "/content", problems)) {
        for (int room = 0; room < tiled::rooms; ++room)
            writeSeed(
                out / "tiled_map", room,
                nlohmann::json::parse(tiled::projectFiles(*data)[tiled::roomFile(room)]).dump());
    }
    writeSeed(out / "settings", 0,
              "\xEF\xBB\xBF# mine\r\nfullscreen = yes ; F11\r\nwindow_size = 1280x960\r\n"
              "scale = \"smooth\"\r\n  music_volume: 40\r\n[keys]\r\nbogus\r\n");
    // The walkthroughs, as a player would send them.
    for (const char* walk : {"castle", "found"}) {
        std::ifstream in(std::string(KOBBEL_SOURCE_DIR "/tests/walkthrough/") + walk + ".keys");
        std::ostringstream bytes;
        bytes << in.rdbuf();
        writeSeed(out / "key_script", walk[0] == 'c' ? 0 : 1, bytes.str());
    }
    // A mapping file as players download them: comments, other platforms, SDL's newer
    // fields, half axes and inverted ones, and one wrong line.
    writeSeed(out / "pad_mapping", 0,
              "# Game Controller DB for SDL\r\n"
              "\r\n"
              "# Linux\r\n"
              "030000005e0400008e02000010010000,X360 Controller,a:b0,b:b1,back:b6,dpdown:h0.4,"
              "dpleft:h0.8,dpright:h0.2,dpup:h0.1,guide:b8,leftshoulder:b4,leftstick:b9,"
              "lefttrigger:a2,leftx:a0,lefty:a1,rightshoulder:b5,rightstick:b10,"
              "righttrigger:a5,rightx:a3,righty:a4,start:b7,x:b2,y:b3,platform:Linux,\r\n"
              "05000000c82d00000161000000010000,8BitDo SN30 Pro,a:b1,b:b0,+lefty:+a1,"
              "-leftx:-a0,righttrigger:a5~,hint:!SDL_GAMECONTROLLER_USE_BUTTON_LABELS:=1,"
              "crc:1234,platform:Linux,\n"
              "03000000ff1100004133000000000000,PS2 Controller,a:b2,start:b9\n"
              "030000004c050000c405000000000000,PS4 Controller,a:b1,platform:Windows,\n"
              "03000000790000000600000000000000,G-Shark GS-GP702,a:b2,b:x1,platform:Linux,\n");
    // The castle's movie: its start, and a piece from its middle with no header.
    std::ifstream movie(KOBBEL_SOURCE_DIR "/content/Image/kobb1.mpg", std::ios::binary);
    std::string head(24576, '\0'), middle(24576, '\0');
    movie.read(head.data(), head.size());
    head.resize(movie.gcount());
    movie.seekg(400000).read(middle.data(), middle.size());
    middle.resize(movie.gcount());
    writeSeed(out / "movie", 0, head);
    if (!middle.empty()) writeSeed(out / "movie", 1, middle);
    return 0;
}
