#pragma once
// Small content folders for tests, written to a fresh temporary folder, and a session
// that runs the game on them frame by frame.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "session/trace_lines.h"

// A castle of seven empty rooms (every wall chip 0), links and events that point
// nowhere reachable, no mobs on the board, and the real images beside it.
class ContentFixture {
public:
    ContentFixture();
    ~ContentFixture();

    const std::filesystem::path& folder() const { return root; }
    // Writes a file of the content folder; `name` is a UTF-8 path such as "マップ/map0.csv".
    void write(const std::string& name, const std::string& bytes);
    void remove(const std::string& name);

    // Grid files: 18 lines of 24 cells, every cell `fill`, with the given cells set.
    void writeGrid(const std::string& name, int fill,
                   const std::map<std::pair<int, int>, int>& cells = {});
    void setWall(int room, const std::map<std::pair<int, int>, int>& cells) {
        writeGrid("マップ/map" + std::to_string(room) + ".csv", 0, cells);
    }
    // Links and events: given rows first, the remaining rows filled with harmless ones.
    void setLinks(const std::vector<std::vector<int>>& links);
    void setEvents(const std::vector<std::vector<int>>& events);
    // Mobs: given rows first, the rest parked in room 6 far from anything.
    void setMobs(const std::vector<std::vector<int>>& mobs);

    // Starts the game on this folder with the given key script.
    std::unique_ptr<TraceSession> start(const std::string& keyScript = "") const;

private:
    std::filesystem::path root;
};

// A mob row of mobs.csv: room, x, y, speed, kind, animRate, routeLength, route...
std::vector<int> mobRow(int room, int column, int row, int speed, int kind, int animRate,
                        std::vector<int> route);

// Z held on the title (frame 1) starts play: frame 2 is the first frame of play.
inline const std::string startPlay = "1 1 z\n";

// Runs frames up to and including `frame`; fails the test if the main loop ended first.
void runThrough(TraceSession& session, int frame);

std::string joinCsvLine(const std::vector<int>& cells);
