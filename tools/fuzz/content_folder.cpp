/*
 * Builds a temporary content folder, fills it with level files and plays the game inside it
 * without a display. The constructor keeps the good bytes of each level file, read from the source
 * or generated here, and callers then overwrite or remove files by name, call `play`, and put the
 * good bytes back. The kept bytes and the list of names are matched by index, so both must stay in
 * the same order. `play` leaves the process inside the folder, and the destructor steps out before
 * deleting it.
 */
#include "content_folder.h"

#include <array>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include "platform/headless/headless_backend.h"
#include "platform/text.h"
#include "records/level_files.h"
#include "session/trace_lines.h"
#include "shell/scene.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

// Going through `char8_t` makes the path read the name as UTF-8 whatever the platform's narrow
// encoding is, which the Japanese folder name needs.
fs::path utf8Path(const std::string& name) {
    return fs::path(reinterpret_cast<const char8_t*>(name.c_str()));
}

std::string joinLine(const std::vector<int>& cells) {
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) line += (i ? "," : "") + std::to_string(cells[i]);
    return line + "\r\n";
}

// A small castle for when the real level files are not there: walled rooms in a ring,
// an event at the start, and mobs walking in the start room.
std::string madeUpFile(const std::string& name) {
    std::string text;
    // This test must come before the "/map" one below, which would also match this name.
    if (name.find("/map_connect") != std::string::npos) {
        for (int i = 0; i < 18; ++i) {
            // Row 6 leads from room 6 back to room 0, closing the ring; rows 7 to 17 repeat links
            // already made.
            const int room = i % 7;
            text += joinLine({room, 22, 8, (room + 1) % 7, 1, 8});
        }
    } else if (name.find("/event") != std::string::npos) {
        for (int i = 0; i < 20; ++i) text += joinLine({i % 7, 3 + i % 5, 3 + i / 5, i, 320, i / 3});
    } else if (name == "mobs.csv") {
        for (int i = 0; i < 12; ++i) {
            std::vector<int> row = {
                i % 3 == 0 ? 0 : i % 7, 32 * (6 + i), 32 * (5 + i % 6), 5 + i % 3, i % 3, 12, 6};
            const int route[] = {0, 0, 4, 1, 1, 4};
            // Odd mobs get 2 added at odd places: even mobs repeat 0,0,4,1,1,4 and odd ones
            // 0,2,4,3,1,6. With the 7 cells before it, a row has 35.
            for (int j = 0; j < 28; ++j) row.push_back(route[j % 6] + (i % 2) * 2 * (j % 2));
            text += joinLine(row);
        }
    } else {
        const bool walls = name.find("/map") != std::string::npos;
        for (int row = 0; row < 18; ++row) {
            std::vector<int> cells(24, walls ? 0 : 1);
            for (int column = 0; column < 24; ++column) {
                const bool edge = row == 0 || row == 17 || column == 0 || column == 23;
                // Row 8 stays open at both side edges, in line with the links' row 8.
                if (walls && edge && !(row == 8 && (column == 0 || column == 23)))
                    cells[column] = 21;
            }
            text += joinLine(cells);
        }
    }
    return text;
}

std::string readAll(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

}  // namespace

const std::vector<std::string>& levelFiles() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> names;
        // The `::` is needed: without it the name would find this very function.
        for (const LevelFile& file : ::levelFiles())
            names.push_back(platform::contentFilePath(file.gameName));
        return names;
    }();
    return files;
}

ContentFolder::ContentFolder(const fs::path& source, bool withMapChips) {
    std::random_device device;
    root = fs::temp_directory_path() / ("kobbel-fuzz-" + std::to_string(device()));
    // `write` creates files but no folders, so this one must exist before `restoreGood` runs.
    fs::create_directories(root / utf8Path("マップ"));
    for (const char* folder : {"Image", "Music"}) {
        if (fs::exists(source / folder))
            fs::copy(source / folder, root / folder, fs::copy_options::recursive);
    }
    if (!withMapChips) fs::remove(root / "Image" / "mapchip.bmp");
    for (const std::string& name : levelFiles()) {
        const fs::path real = source / utf8Path(name);
        goodBytes.push_back(fs::exists(real) ? readAll(real) : madeUpFile(name));
    }
    restoreGood();
}

ContentFolder::~ContentFolder() {
    // The error codes keep a failed clean-up from throwing out of the destructor.
    std::error_code error;
    fs::current_path(fs::temp_directory_path(), error);
    fs::remove_all(root, error);
}

void ContentFolder::write(const std::string& name, std::string_view bytes) {
    std::ofstream(root / utf8Path(name), std::ios::binary).write(bytes.data(), bytes.size());
}

void ContentFolder::remove(const std::string& name) {
    std::error_code error;
    fs::remove(root / utf8Path(name), error);
}

const std::string& ContentFolder::good(const std::string& name) const {
    const auto& files = levelFiles();
    for (size_t i = 0; i < files.size(); ++i) {
        if (files[i] == name) return goodBytes[i];
    }
    // An unknown name gives an empty string that outlives the call, so the returned reference
    // stays valid.
    static const std::string none;
    return none;
}

void ContentFolder::restoreGood() {
    for (size_t i = 0; i < levelFiles().size(); ++i) write(levelFiles()[i], goodBytes[i]);
}

void play(const fs::path& folder, std::string_view keyBytes, int frames) {
    // One back-end for the whole process keeps its decoded pictures, so that each input
    // does not decode every image again; the platform lets go of the game's handles when it
    // shuts down.
    static platform::HeadlessBackend backend;
    // The place in this list is the bit number, so it must agree with the constants in `walkKeys`:
    // byte 34 is 32 + 2, right and Z together.
    static constexpr int codes[] = {platform::keyEscape, platform::keyZ,    platform::keyUp,
                                    platform::keyDown,   platform::keyLeft, platform::keyRight};
    fs::current_path(folder);
    platform::installBackend(&backend);
    startUp();
    for (int frame = 0; frame < frames; ++frame) {
        std::array<bool, 256> keys{};
        // No key bytes means no keys held, and the check also avoids a remainder by zero.
        if (!keyBytes.empty()) {
            const auto bits = static_cast<unsigned char>(keyBytes[frame % keyBytes.size()]);
            for (int bit = 0; bit < 6; ++bit) keys[codes[bit]] = (bits >> bit) & 1;
        }
        backend.setKeysDown(keys);
        if (!runMainLoopPass()) break;
        backend.takeDraws();
    }
    shutDownGame();
    platform::installBackend(nullptr);
}

std::string walkKeys() {
    constexpr char esc = 1, z = 2, up = 4, down = 8, left = 16, right = 32;
    std::string keys(2, 0);
    keys[1] = z;
    for (char arrow : {right, down, left, up, down, right}) {
        // Z goes down with the arrow on steps 0, 7 and 14 of its 16 frames.
        for (int i = 0; i < 16; ++i) keys += static_cast<char>(arrow | (i % 7 == 0 ? z : 0));
    }
    keys += esc;
    keys += std::string(2, 0);
    keys += z;
    // The walk is 122 bytes long, so a run of 160 frames starts over at frame 122 and replays its
    // first 38.
    for (int i = 0; i < 20; ++i) keys += static_cast<char>(i % 2 ? right : z);
    return keys;
}

// The result has one section more than there are markers, so `sections[0]` exists even for empty
// data. The views point into `data`, which must outlive them, and `marker` must not be empty or
// the loop would never advance.
std::vector<std::string_view> splitSections(std::string_view data, std::string_view marker) {
    std::vector<std::string_view> sections;
    size_t at;
    while ((at = data.find(marker)) != std::string_view::npos) {
        sections.push_back(data.substr(0, at));
        data.remove_prefix(at + marker.size());
    }
    sections.push_back(data);
    return sections;
}

}  // namespace fuzz
