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
    return 0;
}
