// The Tiled project made from the level files: a map per room, the tileset, the world.
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "mobs/mob_loading.h"
#include "mobs/mob_motion.h"
#include "tiled_project.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace tiled {
namespace {

// Builds a Tiled project from LevelData and puts it on disk. projectFiles makes the texts in
// memory, one map per room plus the tileset and the world; writeProject creates the folder, copies
// the chip sheet image and writes those texts. roomMap picks the table rows of one room and stores
// each row's index as a property, so that the reader can put it back in the same place. Each mob
// also gets a line showing its route, traced by routePath with the mob movement functions.
constexpr int worldGap = 2 * cellSize;  // between rooms in the world file
// Each kind needs a name here: an entry left out would be a null pointer, which roomMap would turn
// into a string. The names are labels only; the reader goes by the kind property.
constexpr const char* kindNames[mobKindCount] = {"soldier", "maid", "second maid"};

ordered_json intProperty(const char* name, std::int32_t value) {
    return {{"name", name}, {"type", "int"}, {"value", value}};
}

// mob[6] is the route's length, so a length of 3 with entries 4, 0 and 2 gives "4,0,2". Entries
// past the length are not written; the reader fills them with routeWait.
std::string routeText(const std::array<std::int32_t, mobCells>& mob) {
    std::string text;
    for (int entry = 0; entry < mob[6]; ++entry) {
        if (entry > 0) text += ',';
        text += std::to_string(mob[routeColumn + entry]);
    }
    return text;
}

// Polyline points are relative to their object's position, so the mob's start is taken off each
// one. speed is not set here because routePath chooses its own.
ordered_json routeLine(const std::array<std::int32_t, mobCells>& row) {
    Mob mob;
    mob.x = row[1];
    mob.y = row[2];
    mob.routeLength = row[6];
    std::copy(row.begin() + routeColumn, row.end(), mob.route);
    ordered_json points = ordered_json::array();
    for (const auto& [x, y] : routePath(mob))
        points.push_back({{"x", x - row[1]}, {"y", y - row[2]}});
    return points;
}

// The rectangle covers the whole cell, so the centre that the reader looks up falls in the same
// column and row. nextId is the map's one counter, shared by all its objects to keep the ids
// unique.
ordered_json cellObject(int& nextId, const std::string& name, const char* type, int column, int row,
                        ordered_json properties) {
    return {{"id", nextId++},      {"name", name},
            {"type", type},        {"x", column * cellSize},
            {"y", row * cellSize}, {"width", cellSize},
            {"height", cellSize},  {"rotation", 0},
            {"visible", true},     {"properties", std::move(properties)}};
}

ordered_json objectLayer(int id, const char* name, ordered_json objects) {
    return {{"id", id},
            {"name", name},
            {"type", "objectgroup"},
            {"draworder", "index"},
            {"x", 0},
            {"y", 0},
            {"opacity", 1},
            {"visible", true},
            {"objects", std::move(objects)}};
}

// The data is only a mark such as "@floor@", which roomMap swaps for the text of tileRows; dump()
// with an indent would put each number on a line of its own.
ordered_json tileLayer(int id, const char* name) {
    return {{"id", id},
            {"name", name},
            {"type", "tilelayer"},
            {"x", 0},
            {"y", 0},
            {"width", columns},
            {"height", rows},
            {"opacity", 1},
            {"visible", true},
            {"data", std::string("@") + name + "@"}};
}

// Tile data a row of the room per line, so that a change reads as a change of one line.
std::string tileRows(const LevelData::Grid& grid) {
    std::string text = "[";
    for (int row = 0; row < rows; ++row) {
        text += row == 0 ? "\n" : ",\n";
        text += "      ";
        for (int column = 0; column < columns; ++column) {
            const std::int32_t chip = grid[row * columns + column];
            if (column > 0) text += ',';
            // Chip 5 is written as tile 6, and the reader takes the first id of 1 off again. Chip
            // 0 becomes the empty tile 0, which reads back as 0.
            text += std::to_string(chip == 0 ? 0 : chip + 1);  // first tile id is 1
        }
    }
    return text + "\n    ]";
}

std::string roomMap(const LevelData& data, int room) {
    int nextId = 1;
    ordered_json linkObjects = ordered_json::array();
    for (int i = 0; i < links; ++i) {
        const auto& link = data.link[i];
        if (link[0] != room) continue;
        linkObjects.push_back(
            cellObject(nextId, "to room " + std::to_string(link[3]), "link", link[1], link[2],
                       {intProperty("index", i), intProperty("toColumn", link[4]),
                        intProperty("toRoom", link[3]), intProperty("toRow", link[5])}));
    }
    ordered_json eventObjects = ordered_json::array();
    for (int i = 0; i < events; ++i) {
        const auto& event = data.event[i];
        if (event[0] != room) continue;
        eventObjects.push_back(
            cellObject(nextId, "step " + std::to_string(event[3]), "event", event[1], event[2],
                       {intProperty("group", event[5]), intProperty("index", i),
                        intProperty("step", event[3]), intProperty("windowY", event[4])}));
    }
    ordered_json mobObjects = ordered_json::array();
    for (int i = 0; i < mobs; ++i) {
        const auto& mob = data.mob[i];
        if (mob[0] != room) continue;
        // A kind outside the table gets a plain label instead of a read past the end of kindNames.
        const std::string name = mob[4] >= 0 && mob[4] < mobKindCount ? kindNames[mob[4]] : "mob";
        // The middle of the cell, so that the reader's rounding down lands in this cell wherever
        // its edges lie.
        const int x = mob[1] + cellSize / 2;
        const int y = mob[2] + cellSize / 2;
        mobObjects.push_back({{"id", nextId++},
                              {"name", name + " " + std::to_string(i)},
                              {"type", "mob"},
                              {"point", true},
                              {"x", x},
                              {"y", y},
                              {"width", 0},
                              {"height", 0},
                              {"rotation", 0},
                              {"visible", true},
                              {"properties",
                               {intProperty("animRate", mob[5]),
                                intProperty("index", i),
                                intProperty("kind", mob[4]),
                                {{"name", "route"}, {"type", "string"}, {"value", routeText(mob)}},
                                intProperty("speed", mob[3])}}});
        // The reader knows this object by its polyline key and skips it. Without that key it would
        // be reported as a mob that is not a point.
        mobObjects.push_back(
            {{"id", nextId++},
             {"name", "route of " + std::to_string(i)},
             {"type", "route"},
             {"x", x},
             {"y", y},
             {"width", 0},
             {"height", 0},
             {"rotation", 0},
             {"visible", true},
             {"polyline", routeLine(mob)},
             {"properties",
              {intProperty("mob", i), {{"name", "readOnly"}, {"type", "bool"}, {"value", true}}}}});
    }
    ordered_json map = {
        {"type", "map"},
        {"version", "1.8"},
        {"tiledversion", "1.8.2"},
        {"orientation", "orthogonal"},
        {"renderorder", "right-down"},
        {"infinite", false},
        {"compressionlevel", -1},
        {"width", columns},
        {"height", rows},
        {"tilewidth", cellSize},
        {"tileheight", cellSize},
        {"nextlayerid", 6},
        {"nextobjectid", nextId},
        {"properties", {intProperty("room", room)}},
        {"tilesets", {{{"firstgid", 1}, {"source", tilesetFile}}}},
        {"layers",
         {tileLayer(1, "floor"), tileLayer(2, "walls"),
          objectLayer(3, "links", std::move(linkObjects)),
          objectLayer(4, "events", std::move(eventObjects)),
          objectLayer(5, "mobs", std::move(mobObjects))}},
    };
    std::string text = map.dump(1);
    for (const auto& [name, grid] :
         {std::pair{"floor", &data.floor[room]}, std::pair{"walls", &data.wall[room]}}) {
        // The quotes belong to the mark, so a string is replaced by an array. The names must match
        // those given to tileLayer: if a mark is not found, replace() throws.
        const std::string mark = std::string("\"@") + name + "@\"";
        text.replace(text.find(mark), mark.size(), tileRows(*grid));
    }
    return text + "\n";
}

// The fixed numbers hang together: 640 / 20 makes tiles of 32 pixels, and 480 / 32 makes 15 rows,
// 300 tiles in all. cellSize and chips have to agree with them, and the image name with the copy
// made in writeProject.
std::string tileset() {
    const ordered_json sheet = {
        {"type", "tileset"},
        {"version", "1.8"},
        {"tiledversion", "1.8.2"},
        {"name", "mapchip"},
        {"image", "mapchip.bmp"},
        {"imagewidth", 640},
        {"imageheight", 480},
        {"transparentcolor", "#00ff00"},
        {"tilewidth", cellSize},
        {"tileheight", cellSize},
        {"columns", 20},
        {"tilecount", chips},
        {"margin", 0},
        {"spacing", 0},
    };
    return sheet.dump(1) + "\n";
}

std::string world() {
    ordered_json maps = ordered_json::array();
    for (int room = 0; room < rooms; ++room)
        maps.push_back({{"fileName", roomFile(room)},
                        {"x", room * (roomWidth + worldGap)},
                        {"y", 0},
                        {"width", roomWidth},
                        {"height", roomHeight}});
    const ordered_json file = {
        {"type", "world"}, {"maps", std::move(maps)}, {"onlyShowAdjacentMaps", false}};
    return file.dump(1) + "\n";
}
}  // namespace

// Runs the route once on a copy of the mob. The length is clamped, so at least one command runs
// and none past the route's capacity.
std::vector<std::pair<int, int>> routePath(const Mob& start) {
    Mob mob = start;
    resetMob(mob);
    mob.routeLength = std::clamp(mob.routeLength, 1, routeCapacity);
    mob.speed = static_cast<std::int32_t>(mob.stepLength);  // one command per update
    std::vector<std::pair<int, int>> path = {{mob.x, mob.y}};
    for (int command = 0; command < mob.routeLength; ++command) {
        runRouteCommand(mob, mob.route[mob.routeIndex]);
        moveMob(mob);
        // A command that does not move the mob adds no point: right, wait, right gives three
        // points, the start among them, and not four.
        if (path.back() != std::pair{mob.x, mob.y}) path.emplace_back(mob.x, mob.y);
    }
    return path;
}

std::string roomFile(int room) {
    return "room" + std::to_string(room) + ".tmj";
}
std::map<std::string, std::string> projectFiles(const LevelData& data) {
    std::map<std::string, std::string> files;
    for (int room = 0; room < rooms; ++room) files[roomFile(room)] = roomMap(data, room);
    files[tilesetFile] = tileset();
    files[worldFile] = world();
    return files;
}

// Stops at the first failure and leaves the files already written in place. error is set only when
// the result is false. An existing folder is no failure, and files of the same names are
// overwritten.
bool writeProject(const LevelData& data, const fs::path& chipSheet, const fs::path& folder,
                  std::string& error) {
    std::error_code code;
    fs::create_directories(folder, code);
    if (!code)
        fs::copy_file(chipSheet, folder / "mapchip.bmp", fs::copy_options::overwrite_existing,
                      code);
    if (code) {
        error = folder.string() + ": " + code.message();
        return false;
    }
    for (const auto& [name, text] : projectFiles(data)) {
        std::ofstream out(folder / name, std::ios::binary);
        out << text;
        // Closed before the test, because buffered text may fail to reach the disk only when it is
        // flushed.
        out.close();
        if (!out) {
            error = (folder / name).string() + ": cannot write";
            return false;
        }
    }
    return true;
}

}  // namespace tiled
