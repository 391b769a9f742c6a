// Damaged content: every level file in turn is missing, empty, cut short, padded,
// out of range, garbage, given a byte-order mark or bare LF line ends, and every image
// and music file is missing. The game must play 1,000 frames of held and random keys on
// it without a sanitizer report or a hang, and say once on standard error which level
// file it could not open.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/text.h"
#include "records/level_files.h"
#include "support/fixture.h"

namespace fs = std::filesystem;

namespace {

// A game that stops making frames is a hang: the whole run is stopped with a message,
// since a stuck frame cannot be left from the outside.
class Watchdog {
public:
    Watchdog(std::string what, std::chrono::seconds limit) : name(std::move(what)) {
        thread = std::thread([this, limit] {
            std::unique_lock lock(mutex);
            if (!done.wait_for(lock, limit, [this] { return finished; })) {
                std::fprintf(stderr, "malformed content: %s still running after %lld s\n",
                             name.c_str(), static_cast<long long>(limit.count()));
                std::abort();
            }
        });
    }
    ~Watchdog() {
        {
            std::lock_guard lock(mutex);
            finished = true;
        }
        done.notify_one();
        thread.join();
    }

private:
    std::string name;
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread thread;
};

// The level files as the file system names them.
std::vector<std::string> levelFileNames() {
    std::vector<std::string> files;
    for (const LevelFile& file : levelFiles())
        files.push_back(platform::contentFilePath(file.gameName));
    return files;
}

// Images, the movie and the music: only their absence is tried.
std::vector<std::string> mediaFiles() {
    std::vector<std::string> files;
    for (const char* folder : {"Image", "Music"}) {
        const fs::path path = fs::path(KOBBEL_SOURCE_DIR) / "content" / folder;
        if (!fs::is_directory(path)) continue;
        for (const auto& entry : fs::directory_iterator(path))
            files.push_back(std::string(folder) + "/" + entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0, end;
    while ((end = bytes.find("\r\n", start)) != std::string::npos) {
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    if (start < bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

// Rewrites every cell of every line.
std::string mapCells(const std::string& bytes, const std::function<std::string(long long)>& cell) {
    std::string out;
    for (const std::string& line : linesOf(bytes)) {
        std::stringstream cells(line);
        std::string value;
        bool first = true;
        while (std::getline(cells, value, ',')) {
            out += (first ? "" : ",") + cell(std::atoll(value.c_str()));
            first = false;
        }
        out += "\r\n";
    }
    return out;
}

struct Damage {
    const char* name;
    // Empty function: the file is removed.
    std::function<std::string(const std::string&)> apply;
};

const std::vector<Damage>& damages() {
    static const std::vector<Damage> table = {
        {"Missing", nullptr},
        {"Empty", [](const std::string&) { return std::string(); }},
        {"OneLine", [](const std::string& good) { return linesOf(good).front() + "\r\n"; }},
        {"CutMidLine",
         [](const std::string& good) {
             const size_t middle = good.size() / 2;
             const size_t lineEnd = good.find("\r\n", middle);
             return good.substr(0, lineEnd == middle ? middle + 1 : middle);
         }},
        {"LinesOf5000Bytes",
         [](const std::string& good) {
             std::string out;
             for (std::string line : linesOf(good)) {
                 line += ',';
                 while (line.size() < 5000) line += "123456789,";
                 out += line.substr(0, 5000) + "\r\n";
             }
             return out;
         }},
        {"Beyond32Bits",
         [](const std::string& good) {
             bool positive = false;
             return mapCells(good, [&](long long) {
                 positive = !positive;
                 return std::string(positive ? "4294967296" : "-99999999999");
             });
         }},
        {"Negative",
         [](const std::string& good) {
             return mapCells(good,
                             [](long long value) { return std::to_string(value ? -value : -1); });
         }},
        {"BinaryGarbage",
         [](const std::string& good) {
             std::mt19937 random(static_cast<unsigned>(good.size()));
             std::string out(good.size(), '\0');
             for (char& byte : out) byte = static_cast<char>(random());
             return out;
         }},
        {"ByteOrderMark", [](const std::string& good) { return "\xEF\xBB\xBF" + good; }},
        {"LfLineEnds",
         [](const std::string& good) {
             std::string out;
             for (const std::string& line : linesOf(good)) out += line + "\n";
             return out;
         }},
    };
    return table;
}

struct Case {
    std::string file;
    size_t damage;
    bool level;
};

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const std::string& file : levelFileNames()) {
        for (size_t d = 0; d < damages().size(); ++d) cases.push_back({file, d, true});
    }
    for (const std::string& file : mediaFiles()) cases.push_back({file, 0, false});
    return cases;
}

std::string caseName(const testing::TestParamInfo<Case>& info) {
    std::string name = info.param.level ? "" : "media_";
    for (char c :
         fs::path(reinterpret_cast<const char8_t*>(info.param.file.c_str())).filename().string()) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name + "_" + damages()[info.param.damage].name;
}

// Mobs, events and links where the player walks, so that damage to them is felt.
void writeLivelyCastle(ContentFixture& content) {
    content.setWall(0, {{{8, 2}, 20}, {{9, 6}, 31}, {{2, 9}, 299}});
    content.setLinks({{0, 10, 3, 1, 10, 3}, {1, 10, 4, 0, 10, 4}, {0, 3, 12, 2, 5, 5}});
    content.setEvents({{0, 5, 3, 0, 320, 0}, {0, 3, 8, 40, 100, 1}, {1, 10, 6, 43, 400, 2}});
    content.setMobs({
        mobRow(0, 8, 8, 5, 0, 12, {0, 0, 4, 1, 1, 4}),
        mobRow(0, 12, 5, 7, 1, 10, {2, 2, 3, 3}),
        mobRow(0, 6, 12, 3, 2, 8, {5, 6, 7, 8}),
        mobRow(1, 10, 8, 5, 0, 12, {1, 0}),
    });
    // Mob 10 plays the movie when it meets the player.
    std::ifstream in(content.folder() / "mobs.csv", std::ios::binary);
    std::vector<std::string> rows = linesOf({std::istreambuf_iterator<char>(in), {}});
    rows[10] = joinCsvLine(mobRow(0, 14, 3, 5, 1, 12, {3, 3, 2, 2}));
    std::string text;
    for (const std::string& row : rows) text += row + "\r\n";
    content.write("mobs.csv", text);
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Z on the title, then keys held for random spans: arrows, Z to read on, now and then
// Esc for a new game.
std::string randomKeyScript(unsigned seed, int frames) {
    static const char* const arrows[] = {"up", "down", "left", "right"};
    std::mt19937 random(seed);
    std::string script = "1 2 z\n";
    for (int from = 3; from < frames;) {
        const int to = std::min(frames - 1, from + static_cast<int>(random() % 30));
        std::string keys;
        if (random() % 5 != 0) keys += std::string(" ") + arrows[random() % 4];
        if (random() % 3 == 0) keys += " z";
        if (random() % 40 == 0) keys += " esc";
        if (!keys.empty()) script += std::to_string(from) + " " + std::to_string(to) + keys + "\n";
        from = to + 1;
    }
    return script;
}

int countOccurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class MalformedContent : public testing::TestWithParam<Case> {};

}  // namespace

TEST_P(MalformedContent, PlaysOnWithHeldAndRandomKeys) {
    const Case& c = GetParam();
    ContentFixture content;
    writeLivelyCastle(content);
    // Without the chip sheet the game still works out every chip of every room, and the
    // headless back-end is spared 864 draws a frame (the sanitizer suite runs this too).
    content.remove("Image/mapchip.bmp");
    const Damage& damage = damages()[c.damage];
    if (damage.apply)
        content.write(
            c.file,
            damage.apply(readFile(content.folder() /
                                  fs::path(reinterpret_cast<const char8_t*>(c.file.c_str())))));
    else
        content.remove(c.file);

    constexpr int frames = 1000;
    const Watchdog watchdog(caseName({c, 0}), std::chrono::seconds(300));
    testing::internal::CaptureStderr();
    auto session = content.start(randomKeyScript(7 + c.damage, frames));
    session->runUntil(frames);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(session->framesRun(), frames) << "the main loop ended early";
    // A file that is there is never reported, whatever it holds; a missing one at most
    // once (the first report in this process may have come from an earlier test).
    const std::string message = "kobbel: cannot open level file " + c.file + "\n";
    EXPECT_LE(countOccurrences(errors, message), damage.apply ? 0 : 1) << errors;
}

INSTANTIATE_TEST_SUITE_P(EveryFile, MalformedContent, testing::ValuesIn(allCases()), caseName);

// The message for a missing level file, in a fresh process where nothing has been
// reported yet: exactly one line, though two new games load the files again.
TEST(MalformedContentMessage, MissingLevelFileNamedOnceOnStandardError) {
    const fs::path trace = fs::path(KOBBEL_BINARY_DIR) / "kobbel-trace";
    ASSERT_TRUE(fs::exists(trace)) << trace;
    for (const std::string& file : levelFileNames()) {
        ContentFixture content;
        content.remove(file);
        content.write("keys.txt", "1 1 z\n40 40 esc\n42 42 z\n80 80 esc\n");
        const fs::path errors = content.folder() / "errors.txt";
        const std::string command = "'" + trace.string() + "' --content '" +
                                    content.folder().string() + "' --input '" +
                                    (content.folder() / "keys.txt").string() +
                                    "' --frames 100 > /dev/null 2> '" + errors.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        EXPECT_EQ(readFile(errors), "kobbel: cannot open level file " + file + "\n");
    }
}
