/*
 * Builds a throwaway content folder on disk and runs the game's main loop on it. The constructor
 * writes a complete default set of rooms, links, events and mobs, so a test replaces just the
 * tables it cares about. The table setters turn rows into text with joinCsvLine and pass it to
 * write, which overwrites the whole file. start hands the folder to a new TraceSession, and
 * runThrough advances that session to a chosen frame.
 */
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

std::string joinCsvLine(const std::vector<int>& cells) {
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += ',';
        line += std::to_string(cells[i]);
    }
    return line;
}

// Column and row are given in cells but stored in pixels, 32 to a cell: (3, 7) becomes 96, 224.
std::vector<int> mobRow(int room, int column, int row, int speed, int kind, int animRate,
                        std::vector<int> route) {
    std::vector<int> cells = {
        room, column * 32, row * 32, speed, kind, animRate, static_cast<int>(route.size())};
    // The count above was taken before this padding, so route {6} is stored as count 1, then 6 and
    // 27 fours. Every row thus has 35 numbers.
    route.resize(28, 4);
    cells.insert(cells.end(), route.begin(), route.end());
    return cells;
}

ContentFixture::ContentFixture() {
    // Static, so fixtures in one process draw successive numbers instead of reseeding.
    static std::mt19937 random(std::random_device{}());
    root = fs::temp_directory_path() / ("kobbel-test-" + std::to_string(random()));
    fs::create_directories(root / "マップ");
    fs::create_directories(root / "Music");
    // The real images, so that the draw lists name them.
    const fs::path images = fs::path(KOBBEL_SOURCE_DIR) / "content" / "Image";
    if (fs::exists(images)) fs::copy(images, root / "Image", fs::copy_options::recursive);
    const fs::path music = fs::path(KOBBEL_SOURCE_DIR) / "content" / "Music";
    if (fs::exists(music)) {
        for (const auto& entry : fs::directory_iterator(music)) {
            // Only the header matters to the headless back-end.
            std::ofstream(root / "Music" / entry.path().filename(), std::ios::binary) << "OggS";
        }
    }
    for (int room = 0; room < 7; ++room) {
        writeGrid("マップ/map" + std::to_string(room) + ".csv", 0);
        writeGrid("マップ/yuka" + std::to_string(room) + ".csv", 1);
    }
    setLinks({});
    setEvents({});
    setMobs({});
}

ContentFixture::~ContentFixture() {
    // The error_code overloads keep the destructor from throwing. The working directory moves out
    // first, since some platforms refuse to delete the current one.
    std::error_code error;
    fs::current_path(fs::temp_directory_path(), error);
    fs::remove_all(root, error);
}

void ContentFixture::write(const std::string& name, const std::string& bytes) {
    // Going through char8_t makes the name read as UTF-8 whatever the platform's narrow encoding.
    const fs::path path = root / fs::path(reinterpret_cast<const char8_t*>(name.c_str()));
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

void ContentFixture::remove(const std::string& name) {
    fs::remove(root / fs::path(reinterpret_cast<const char8_t*>(name.c_str())));
}

// Keys of `cells` are (column, row), and columns must lie in 0 to 23.
void ContentFixture::writeGrid(const std::string& name, int fill,
                               const std::map<std::pair<int, int>, int>& cells) {
    std::string text;
    for (int row = 0; row < 18; ++row) {
        std::vector<int> line(24, fill);
        for (const auto& [cell, chip] : cells) {
            if (cell.second == row) line[cell.first] = chip;
        }
        text += joinCsvLine(line) + "\r\n";
    }
    write(name, text);
}

void ContentFixture::setLinks(const std::vector<std::vector<int>>& links) {
    std::string text;
    for (int i = 0; i < 18; ++i) {
        // Unused links lead from a cell of room 6 to itself.
        const std::vector<int> row =
            i < static_cast<int>(links.size()) ? links[i] : std::vector<int>{6, 23, 17, 6, 23, 17};
        text += joinCsvLine(row) + "\r\n";
    }
    write("マップ/map_connect.csv", text);
}

void ContentFixture::setEvents(const std::vector<std::vector<int>>& events) {
    std::string text;
    for (int i = 0; i < 20; ++i) {
        const std::vector<int> row = i < static_cast<int>(events.size())
                                         ? events[i]
                                         : std::vector<int>{6, 23, 0, 45, 320, 100 + i};
        // Unused events share one cell of room 6 and differ in their last number: with one event
        // given, 101 to 119.
        text += joinCsvLine(row) + "\r\n";
    }
    write("マップ/event.csv", text);
}

void ContentFixture::setMobs(const std::vector<std::vector<int>>& mobs) {
    std::string text;
    for (int i = 0; i < 12; ++i) {
        const std::vector<int> row =
            i < static_cast<int>(mobs.size()) ? mobs[i] : mobRow(6, 20, 16, 5, 0, 12, {4});
        text += joinCsvLine(row) + "\r\n";
    }
    write("mobs.csv", text);
}

std::unique_ptr<TraceSession> ContentFixture::start(const std::string& keyScript) const {
    std::string error;
    auto rules = platform::parseKeyScript(keyScript, error);
    // A mistyped key script fails the test here with the parser's message.
    if (!rules) throw std::runtime_error(error);
    return std::make_unique<TraceSession>(root.string(), std::move(*rules));
}

void runThrough(TraceSession& session, int frame) {
    // runUntil takes a count of frames, and frames start at 0: frame 2 needs three.
    session.runUntil(frame + 1);
    ASSERT_EQ(session.framesRun(), frame + 1) << "the main loop ended early";
}
