/*
 * Turns the CSV level data of a content folder into a set of Tiled JSON files and back, with
 * LevelData as the form in between. On the way out readLevelFiles fills a LevelData, projectFiles
 * renders it and writeProject stores the text. On the way back readProject gives the map of a room
 * to a MapReader of its own; these readers share one ProjectParts, and levelFileBytes and
 * replaceLevelFiles turn the result into CSV files again. Bad input is gathered in a Problem list,
 * and the two read functions return data only when their own call added nothing to it.
 */
#include "tiled_project.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "mobs/mob_loading.h"
#include "mobs/mob_motion.h"
#include "platform/text.h"
#include "records/csv_table.h"
#include "world/world_texts.h"

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

namespace tiled {
namespace {

// A room is 24 x 18 cells of 32 pixels, so roomWidth is 768 and roomHeight 576. Links and events
// are stored by cell but mob starts by pixel, so the two need different range checks.
constexpr int cellSize = 32;
constexpr int roomWidth = columns * cellSize;
constexpr int roomHeight = rows * cellSize;
constexpr int worldGap = 2 * cellSize;           // between rooms in the world file
// The top four bits of a 32-bit tile id. Tile 6 with the highest bit set is stored as 0x80000006,
// so these bits must be tested before the id is taken as a number on the sheet.
constexpr std::uint32_t flipBits = 0xF0000000u;  // flips and the hexagonal turn
constexpr std::int32_t waitCommand = 4;          // what fills a route after its length
// Indexed by a mob's kind, and used only for the object names shown in Tiled; the import reads the
// kind property instead.
constexpr const char* kindNames[] = {"soldier", "maid", "second maid"};

// The path is UTF-8 and relative to the content folder. It is the key under which levelFileBytes
// returns the file as well as the name shown in chip problems, so reading and writing must agree
// on it.
std::string wallFile(int room) {
    return "マップ/map" + std::to_string(room) + ".csv";
}
std::string floorFile(int room) {
    return "マップ/yuka" + std::to_string(room) + ".csv";
}
const std::string linkFile = "マップ/map_connect.csv";
const std::string eventFile = "マップ/event.csv";
const std::string mobFile = "mobs.csv";

std::string cellText(int column, int row) {
    return "(" + std::to_string(column) + ", " + std::to_string(row) + ")";
}

bool isInsideRoom(std::int64_t column, std::int64_t row) {
    return column >= 0 && column < columns && row >= 0 && row < rows;
}

// --- Reading the level files -------------------------------------------------------------

class CurrentFolder {
public:
    // Changes the working directory of the whole process for as long as the object lives, so
    // relative paths made before it must not be used inside its scope. If the folder cannot be
    // entered this throws, and since the destructor then does not run, there is nothing to undo.
    explicit CurrentFolder(const fs::path& folder) : previous(fs::current_path()) {
        fs::current_path(folder);
    }
    ~CurrentFolder() {
        // The overload with an error code does not throw for a failed change of folder, which a
        // destructor must not do.
        std::error_code ignored;
        fs::current_path(previous, ignored);
    }

private:
    fs::path previous;
};

// A table the game reads, or nullopt (with a problem) when it is missing or short.
std::optional<CsvTable> readTable(const std::string& gameName, int rowsNeeded, int cellsNeeded,
                                  std::vector<Problem>& problems) {
    const std::string path = platform::contentFilePath(gameName);
    // The cast to char8_t makes the path take the bytes as UTF-8, whatever narrow encoding the
    // system uses.
    if (!fs::exists(fs::path(reinterpret_cast<const char8_t*>(path.c_str())))) {
        problems.push_back({path, "missing file"});
        return std::nullopt;
    }
    CsvTable table;
    table.load(gameName.c_str(), ",");
    const int found = static_cast<int>(table.rows.size());
    // Only a shortage is refused. Rows and cells beyond the needed count pass, and the callers
    // leave them out.
    if (found < rowsNeeded) {
        problems.push_back({path, "only " + std::to_string(found) + " rows; " +
                                      std::to_string(rowsNeeded) + " needed"});
        return std::nullopt;
    }
    // The loop goes on after a short row, so that one run names them all. Once it has passed, the
    // callers may ask for any cell below rowsNeeded and cellsNeeded without checking again.
    bool whole = true;
    for (int row = 0; row < rowsNeeded; ++row) {
        const int cells = static_cast<int>(table.rows[row].size());
        if (cells >= cellsNeeded) continue;
        problems.push_back({path, "row " + std::to_string(row + 1) + " has " +
                                      std::to_string(cells) + " cells; " +
                                      std::to_string(cellsNeeded) + " needed"});
        whole = false;
    }
    if (!whole) return std::nullopt;
    return table;
}

// Takes two names for one file: gameName is what the table loader is given, path is what a chip
// problem shows. Such a message counts rows from 1 and cells from 0.
void readGrid(const std::string& gameName, const std::string& path, LevelData::Grid& grid,
              std::vector<Problem>& problems) {
    const auto table = readTable(gameName, rows, columns, problems);
    if (!table) return;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const std::int32_t chip = table->cellAsInt(row, column);
            // A bad chip is stored too, but the problem added for it makes readLevelFiles return
            // nothing, so the grid does not get out.
            grid[row * columns + column] = chip;
            if (chip < 0 || chip >= chips)
                problems.push_back({path, "row " + std::to_string(row + 1) + ", cell " +
                                              std::to_string(column) + ": chip " +
                                              std::to_string(chip) + " is not on the chip sheet"});
        }
    }
}

// The array's own dimensions set how much of the table is needed: an array of 12 rows asks
// readTable for at least 12 rows. On failure the array is left as it was.
template <size_t Rows, size_t Cells>
void readRows(const std::string& gameName, std::array<std::array<std::int32_t, Cells>, Rows>& out,
              std::vector<Problem>& problems) {
    const auto table = readTable(gameName, Rows, Cells, problems);
    if (!table) return;
    for (size_t row = 0; row < Rows; ++row) {
        for (size_t cell = 0; cell < Cells; ++cell)
            out[row][cell] = table->cellAsInt(static_cast<int>(row), static_cast<int>(cell));
    }
}

// The project places links, events and mobs on a room's map: their cells must be there.
void checkPlaceable(const LevelData& data, std::vector<Problem>& problems) {
    // A link row is source room, column and row, then target room, column and row. An event row is
    // room, column, row, step, windowY and group. Messages count rows from 1, while the index
    // property in the project counts from 0.
    auto where = [](int row) { return "row " + std::to_string(row + 1) + ": "; };
    for (int i = 0; i < links; ++i) {
        const auto& link = data.link[i];
        if (link[0] < 0 || link[0] >= rooms || !isInsideRoom(link[1], link[2]))
            problems.push_back({linkFile, where(i) + "source " + cellText(link[1], link[2]) +
                                              " of room " + std::to_string(link[0]) +
                                              " is not a cell of the castle"});
    }
    for (int i = 0; i < events; ++i) {
        const auto& event = data.event[i];
        if (event[0] < 0 || event[0] >= rooms || !isInsideRoom(event[1], event[2]))
            problems.push_back({eventFile, where(i) + "cell " + cellText(event[1], event[2]) +
                                               " of room " + std::to_string(event[0]) +
                                               " is not a cell of the castle"});
    }
    // A mob row is room, x, y, speed, kind, animRate and route length, with the route from
    // routeColumn on. The start is in pixels, so x may be 0..767 and y 0..575.
    for (int i = 0; i < mobs; ++i) {
        const auto& mob = data.mob[i];
        if (mob[0] < 0 || mob[0] >= rooms || mob[1] < 0 || mob[1] >= roomWidth || mob[2] < 0 ||
            mob[2] >= roomHeight)
            problems.push_back({mobFile, where(i) + "start (" + std::to_string(mob[1]) + ", " +
                                             std::to_string(mob[2]) + ") of room " +
                                             std::to_string(mob[0]) +
                                             " is not a place in the castle"});
        // routeText and routePath walk as many entries as this cell says, so a length outside the
        // row has to be stopped here.
        if (mob[6] < 1 || mob[6] > routeEntries)
            problems.push_back(
                {mobFile, where(i) + "route length " + std::to_string(mob[6]) + " is not 1..28"});
    }
}

// --- Writing the project -----------------------------------------------------------------

ordered_json intProperty(const char* name, std::int32_t value) {
    // The writing side of a property. Inside MapReader the member of the same name hides this
    // function and reads one instead.
    return {{"name", name}, {"type", "int"}, {"value", value}};
}

// Writes only the entries that count: with length 3 and a route of 1,1,2,4,4 the text is "1,1,2".
// The rest of the row is dropped, and readMob fills it with waitCommand on the way back. The
// length must already be within 1..routeEntries.
std::string routeText(const std::array<std::int32_t, mobCells>& mob) {
    std::string text;
    for (int entry = 0; entry < mob[6]; ++entry) {
        if (entry > 0) text += ',';
        text += std::to_string(mob[routeColumn + entry]);
    }
    return text;
}

// Runs the route through the game's own movement code by way of routePath, so the line shows where
// the mob really goes. The points of a Tiled polyline are relative to its object, hence the start
// is subtracted and the first point is 0, 0.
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

// nextId is the caller's counter and moves on with every object made, which keeps the ids unique
// within one map. The cell becomes pixels: column 2, row 3 is drawn at 64, 96, and cellOf finds it
// again through the centre of the square.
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

// The data is a placeholder string, "@floor@" or "@walls@", which roomMap replaces with the
// numbers after the dump. A plain dump with indentation would put each of the 432 numbers on a
// line of its own.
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
            // Chip 0 becomes tile 0, the empty tile in Tiled, and chip 5 becomes 6 because the
            // tileset starts at 1. readTiles undoes this by subtracting the first id, and leaves 0
            // as 0.
            text += std::to_string(chip == 0 ? 0 : chip + 1);  // first tile id is 1
        }
    }
    return text + "\n    ]";
}

// Collects the links, events and mobs whose first cell is this room, and stores the table index of
// each as a property, since their order over the whole table would otherwise be lost in the split
// by room. The keys keep the order in which they are written here, because ordered_json does not
// sort them, so equal data gives equal text.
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
        // A kind outside 0..2 gets the plain name "mob"; its true value is still kept in the kind
        // property.
        const std::string name = mob[4] >= 0 && mob[4] < 3 ? kindNames[mob[4]] : "mob";
        // A mob is drawn as a point in the middle of its square: a start at 64 is drawn at 80, and
        // 80 / 32 rounds down to column 2, which readMob turns back into 64. A start between cells
        // does not survive this: 70 is drawn at 86 and comes back as 64.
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
        // The drawn route is a second object on the same layer. It sits on the same centre point,
        // so the line runs through the middle of the cells, and readMob skips it by its polyline.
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
    // The object loops must have run before this, as nextobjectid takes the counter they leave
    // behind. The layers use ids 1 to 5, which makes nextlayerid 6; a further layer has to raise
    // it.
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
        // The mark includes the quotes, so the string turns into a bare JSON list. The names here
        // must match those given to tileLayer: if a mark were not found, replace would throw.
        const std::string mark = std::string("\"@") + name + "@\"";
        text.replace(text.find(mark), mark.size(), tileRows(*grid));
    }
    return text + "\n";
}

// The sheet is 640 x 480 pixels, which gives 20 columns and 15 rows of 32-pixel tiles. The image
// name has no folder because writeProject copies the bitmap next to this file.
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

// Lays the rooms out in one row, 768 + 64 = 832 pixels apart: room 1 starts at 832 and room 2 at
// 1664. The import does not read this file.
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

// --- Reading the project back ------------------------------------------------------------

class MapReader {
public:
    // Keeps references to parts and problems, so both must outlive the reader. One reader serves
    // one map, since what it learns about tilesets holds for that map alone.
    MapReader(int room, const std::string& fileName, ProjectParts& parts,
              std::vector<Problem>& problems)
        : room(room), fileName(fileName), parts(parts), problems(problems) {}

    // The checks run from the outside in, and the first that fails ends the reading, because later
    // steps rely on it: the size before the grids are filled, the chip sheet before tile ids are
    // decoded, the walls before mobs are placed. Each early return reports a problem first, and
    // readProject depends on that to refuse the project.
    void read(std::string_view text) {
        json map;
        try {
            map = json::parse(text.begin(), text.end());
        } catch (const json::exception& error) {
            std::string what = error.what();
            // The library's messages start with an identifier in brackets; only the text after "]
            // " is of use to the person who edits the map.
            const size_t cut = what.find("] ");
            report("not a JSON file: " + (cut == std::string::npos ? what : what.substr(cut + 2)));
            return;
        }
        // With json() as the default, value() gives null for a missing key and takes a value of
        // whatever type is there, so a wrong type fails the comparison instead of throwing. It
        // does throw on anything but an object, hence the test before it.
        if (!map.is_object() || map.value("type", json()) != "map") {
            report("not a Tiled map");
            return;
        }
        if (map.value("infinite", json()) == true) {
            report("the map is infinite; a room is a fixed 24 x 18 tiles");
            return;
        }
        const auto width = integer(map, "width");
        const auto height = integer(map, "height");
        if (!width || !height || *width != columns || *height != rows) {
            report("the map is " + numberText(map, "width") + " x " + numberText(map, "height") +
                   " tiles; a room is 24 x 18");
            return;
        }
        // A missing or fractional size gives an empty optional, which is unequal to 32, so it is
        // refused as well.
        if (integer(map, "tilewidth") != cellSize || integer(map, "tileheight") != cellSize) {
            report("tiles are " + numberText(map, "tilewidth") + " x " +
                   numberText(map, "tileheight") + " pixels; chips are 32 x 32");
            return;
        }
        if (!findChipSheet(map)) return;
        const json layers = map.value("layers", json());
        if (!layers.is_array()) {
            report("the map has no layers");
            return;
        }
        // Both layers are read before either result is looked at, so that faults in both show up
        // in one run.
        const bool floorRead = readTiles(layers, "floor", parts.data.floor[room]);
        wallsRead = readTiles(layers, "walls", parts.data.wall[room]);
        // Objects are read only over sound tiles. mapsRead counts just these maps, which tells
        // readProject whether the number of mobs can be judged at all.
        if (floorRead && wallsRead) {
            ++parts.mapsRead;
            forObjects(layers, "links", [&](const json& object) { readLink(object); });
            forObjects(layers, "events", [&](const json& object) { readEvent(object); });
            forObjects(layers, "mobs", [&](const json& object) { readMob(object); });
        }
    }

private:
    void report(const std::string& message) { problems.push_back({fileName, message}); }
    void report(const std::string& layer, const std::string& where, const std::string& message) {
        report("layer " + layer + (where.empty() ? "" : ", " + where) + ": " + message);
    }

    static std::optional<std::int64_t> integer(const json& object, const char* key) {
        const auto found = object.find(key);
        if (found == object.end()) return std::nullopt;
        return wholeNumber(*found);
    }
    // Accepts a number written with a fraction part of zero: 5.0 gives 5, while 5.5 gives nothing.
    // The limit of 1e15 keeps the cast within the range where a double holds whole numbers
    // exactly.
    static std::optional<std::int64_t> wholeNumber(const json& value) {
        if (value.is_number_integer()) return value.get<std::int64_t>();
        if (value.is_number_float()) {
            const double number = value.get<double>();
            if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 1e15)
                return static_cast<std::int64_t>(number);
        }
        return std::nullopt;
    }
    static std::string numberText(const json& object, const char* key) {
        const auto found = object.find(key);
        return found == object.end() ? "?" : found->dump();
    }

    // The first tile id of the chip sheet, and where every other tileset starts.
    bool findChipSheet(const json& map) {
        const json sets = map.value("tilesets", json());
        if (sets.is_array()) {
            for (const json& set : sets) {
                if (!set.is_object()) continue;
                const auto first = integer(set, "firstgid");
                const json source = set.value("source", json());
                // Only the file name is compared, so the tileset may be referred to through
                // another folder. An embedded tileset goes by its dumped name, which keeps its
                // JSON quotes and so does not pass for the chip sheet file.
                const std::string name =
                    source.is_string() ? fs::path(source.get<std::string>()).filename().string()
                                       : set.value("name", json("(embedded)")).dump();
                // Tile 0 means no tile, so a usable set starts at 1 or higher. The first match
                // becomes the chip sheet; a second reference to it is listed with the other sets.
                if (!first || *first < 1) continue;
                if (name == tilesetFile && !chipSheetFirst)
                    chipSheetFirst = *first;
                else
                    otherTilesets.emplace_back(*first, name);
            }
        }
        if (!chipSheetFirst)
            report(std::string("the map does not use the chip sheet ") + tilesetFile);
        return chipSheetFirst.has_value();
    }

    // Looks at the top level of the layer list only, and reports its own failure, so callers just
    // stop on null. The pointer leads into layers, which must stay alive while it is used.
    const json* layerNamed(const json& layers, const std::string& name, const char* type) {
        const json* found = nullptr;
        for (const json& layer : layers) {
            if (!layer.is_object() || layer.value("name", json()) != name) continue;
            // A repeated name is refused even when the two layers differ in type, since nothing
            // says which one is meant.
            if (found != nullptr) {
                report("two layers are named " + name);
                return nullptr;
            }
            found = &layer;
        }
        if (found == nullptr || found->value("type", json()) != type) {
            report(std::string("no ") + (type == std::string("tilelayer") ? "tile" : "object") +
                   " layer named " + name);
            return nullptr;
        }
        return found;
    }

    // Fills the grid cell by cell and returns false if any cell was bad. The grid is then partly
    // filled, but the reported problem keeps it from being used. findChipSheet must have succeeded
    // before, as chipSheetFirst is dereferenced here.
    bool readTiles(const json& layers, const char* name, LevelData::Grid& grid) {
        const json* layer = layerNamed(layers, name, "tilelayer");
        if (layer == nullptr) return false;
        const json data = layer->value("data", json());
        // A missing encoding counts as CSV, which in a JSON map is a plain list of numbers.
        if (layer->contains("encoding") && layer->value("encoding", json()) != "csv") {
            report(name, "",
                   "the tiles are stored encoded; set the map's tile layer format to CSV");
            return false;
        }
        if (!data.is_array() || data.size() != static_cast<size_t>(columns * rows)) {
            report(name, "",
                   std::to_string(data.is_array() ? data.size() : 0) + " tiles; a room has 432");
            return false;
        }
        bool good = true;
        for (int index = 0; index < columns * rows; ++index) {
            const std::string where = "cell " + cellText(index % columns, index / columns);
            const auto id = wholeNumber(data[index]);
            // The upper limit is that of an unsigned 32-bit number, not a signed one, because a
            // flipped tile may have the highest bit set. Such a tile gets its own message below.
            if (!id || *id < 0 || *id > UINT32_MAX) {
                report(name, where, "tile " + data[index].dump() + " is not a tile id");
                good = false;
                continue;
            }
            const auto tile = static_cast<std::uint32_t>(*id);
            if (tile & flipBits) {
                report(name, where,
                       "the tile is flipped or turned; the game draws chips as they are");
                good = false;
                continue;
            }
            // The empty tile stands for chip 0 and belongs to no tileset, so it must not reach the
            // subtraction below.
            if (tile == 0) {
                grid[index] = 0;
                continue;
            }
            // The first id of the sheet can differ from 1 if the map uses other tilesets: with a
            // first id of 101, tile 106 is chip 5. A tile below it gives a negative chip, which
            // the next check refuses.
            const std::int64_t chip = tile - *chipSheetFirst;
            const std::string* other = tilesetOf(tile);
            if (other != nullptr || chip < 0 || chip >= chips) {
                report(name, where,
                       "tile " + std::to_string(tile) + " is from " +
                           (other != nullptr ? "tileset " + *other : "no tileset") +
                           ", not the chip sheet");
                good = false;
                continue;
            }
            grid[index] = static_cast<std::int32_t>(chip);
        }
        return good;
    }

    // The other tileset a tile id belongs to, if it starts after the chip sheet does.
    const std::string* tilesetOf(std::uint32_t tile) const {
        // Tiled gives a tile to the tileset with the highest first id not above it. With the chip
        // sheet at 1 and another set at 501, tile 505 belongs to the other set, while tile 5 gives
        // null. Sets that start before the chip sheet are passed over here, as a tile of theirs
        // shows as a negative chip.
        const std::string* owner = nullptr;
        std::int64_t start = *chipSheetFirst;
        for (const auto& [first, name] : otherTilesets) {
            if (first <= tile && first > start) {
                start = first;
                owner = &name;
            }
        }
        return owner;
    }

    template <typename Read>
    void forObjects(const json& layers, const char* name, Read read) {
        const json* layer = layerNamed(layers, name, "objectgroup");
        if (layer == nullptr) return;
        // A layer without a list of objects counts as empty. The list is a copy that lives until
        // the loop ends, so the pointers property() returns stay valid while an object is read.
        const json objects = layer->value("objects", json::array());
        if (!objects.is_array()) {
            report(name, "", "the objects are not a list");
            return;
        }
        // The readers called below name this layer in their messages, so it must be set before the
        // first of them runs.
        currentLayer = name;
        for (const json& object : objects) {
            if (object.is_object()) read(object);
        }
    }

    // The cell under an object: a point's own cell, a shape's centre cell.
    std::optional<std::pair<int, int>> cellOf(const json& object) {
        const json x = object.value("x", json()), y = object.value("y", json());
        if (!x.is_number() || !y.is_number()) {
            report(currentLayer, "object " + object.value("id", json()).dump(), "no position");
            return std::nullopt;
        }
        const json w = object.value("width", json(0)), h = object.value("height", json(0));
        // Going by the centre allows for a shape that was moved slightly: a 32-pixel square at x
        // 70 has its centre at 86, still column 2. A point has width 0 and keeps its own position.
        const double cx = x.get<double>() + (w.is_number() ? w.get<double>() / 2 : 0);
        const double cy = y.get<double>() + (h.is_number() ? h.get<double>() / 2 : 0);
        const double column = std::floor(cx / cellSize), row = std::floor(cy / cellSize);
        // The range is tested while the values are still doubles, because converting one that does
        // not fit an int is undefined.
        if (!(column >= 0 && column < columns && row >= 0 && row < rows)) {
            report(currentLayer, "object " + object.value("id", json()).dump(),
                   "lies outside the room");
            return std::nullopt;
        }
        return std::pair{static_cast<int>(column), static_cast<int>(row)};
    }

    // Finds the value by name in the list of properties and returns a pointer into the object, or
    // null when the list or the entry is missing. A type named in the entry is ignored; the
    // callers check the value itself.
    const json* property(const json& object, const std::string& name) {
        const auto properties = object.find("properties");
        if (properties == object.end() || !properties->is_array()) return nullptr;
        for (const json& entry : *properties) {
            if (entry.is_object() && entry.value("name", json()) == name && entry.contains("value"))
                return &entry["value"];
        }
        return nullptr;
    }

    std::optional<std::int32_t> intProperty(const json& object, const std::string& where,
                                            const std::string& name) {
        const json* value = property(object, name);
        if (value == nullptr) {
            report(currentLayer, where, "no property " + name);
            return std::nullopt;
        }
        const auto number = wholeNumber(*value);
        if (!number || *number < INT32_MIN || *number > INT32_MAX) {
            report(currentLayer, where,
                   "property " + name + " is not an integer: " + value->dump());
            return std::nullopt;
        }
        return static_cast<std::int32_t>(*number);
    }

    // The row index an object fills; each row of a table comes from one object.
    template <size_t Count>
    std::optional<int> tableIndex(const json& object, const std::string& where, const char* what,
                                  std::array<std::optional<std::string>, Count>& from) {
        // An index must be within the table and not yet taken in any map, since the parts are
        // shared by all readers.
        const auto index = intProperty(object, where, "index");
        if (!index) return std::nullopt;
        if (*index < 0 || *index >= static_cast<int>(Count)) {
            report(currentLayer, where,
                   std::string(what) + " index " + std::to_string(*index) + " is not 0.." +
                       std::to_string(Count - 1));
            return std::nullopt;
        }
        if (from[*index]) {
            report(currentLayer, where,
                   std::string(what) + " index " + std::to_string(*index) + " is also used in " +
                       *from[*index]);
            return std::nullopt;
        }
        // The row is claimed at once, even if the object fails on another property later. A second
        // object with the same index is then reported as a duplicate, with this file's name.
        from[*index] = fileName;
        return *index;
    }

    void readLink(const json& object) {
        const auto cell = cellOf(object);
        if (!cell) return;
        const std::string where = "cell " + cellText(cell->first, cell->second);
        // The index and the properties are all read before any is tested, so one bad object yields
        // all its messages in one run. readEvent and readMob do the same.
        const auto index = tableIndex(object, where, "link", parts.linkFrom);
        const auto toRoom = intProperty(object, where, "toRoom");
        const auto toColumn = intProperty(object, where, "toColumn");
        const auto toRow = intProperty(object, where, "toRow");
        if (!index || !toRoom || !toColumn || !toRow) return;
        if (*toRoom < 0 || *toRoom >= rooms) {
            report(currentLayer, where,
                   "link to room " + std::to_string(*toRoom) + ", which does not exist");
            return;
        }
        // The target room was checked just before; together the two make sure that a link leads to
        // a cell that exists.
        if (!isInsideRoom(*toColumn, *toRow)) {
            report(currentLayer, where,
                   "link to cell " + cellText(*toColumn, *toRow) + ", outside room " +
                       std::to_string(*toRoom));
            return;
        }
        // The source room comes from the file being read and the source cell from where the object
        // lies, so moving the object in Tiled moves the link. Only the target is taken from
        // properties.
        parts.data.link[*index] = {room, cell->first, cell->second, *toRoom, *toColumn, *toRow};
    }

    void readEvent(const json& object) {
        const auto cell = cellOf(object);
        if (!cell) return;
        const std::string where = "cell " + cellText(cell->first, cell->second);
        const auto index = tableIndex(object, where, "event", parts.eventFrom);
        const auto step = intProperty(object, where, "step");
        const auto windowY = intProperty(object, where, "windowY");
        const auto group = intProperty(object, where, "group");
        if (!index || !step || !windowY || !group) return;
        // The order of the values is that of the columns in the event table; the cell comes from
        // the object's place and the rest from its properties.
        parts.data.event[*index] = {room, cell->first, cell->second, *step, *windowY, *group};
    }

    void readMob(const json& object) {
        if (object.contains("polyline")) return;  // the route as drawn: for the eye only
        const auto cell = cellOf(object);
        if (!cell) return;
        const std::string where = "cell " + cellText(cell->first, cell->second);
        if (object.value("point", json()) != true) {
            report(currentLayer, where, "a mob is a point; this object is not one");
            return;
        }
        // Counted before the properties are checked, so a mob with a bad property still counts and
        // does not cause a second complaint about the number of mobs.
        ++parts.mobObjects;
        const auto index = tableIndex(object, where, "mob", parts.mobFrom);
        const auto kind = intProperty(object, where, "kind");
        const auto speed = intProperty(object, where, "speed");
        const auto animRate = intProperty(object, where, "animRate");
        const auto route = routeProperty(object, where);
        if (!index || !kind || !speed || !animRate || !route) return;
        // Needs the wall grid of this room, which read() fills before it goes through the objects.
        // Chip 0 in it is the only one a mob may start on.
        const std::int32_t chip = parts.data.wall[room][cell->second * columns + cell->first];
        if (wallsRead && chip != 0) {
            report(currentLayer, where,
                   "mob " + std::to_string(*index) + " starts on a wall (chip " +
                       std::to_string(chip) + ")");
            return;
        }
        auto& row = parts.data.mob[*index];
        // The start is the top left corner of the cell, so a point anywhere in column 2 gives x =
        // 64. The length is the number of commands in the route text.
        row = {room,
               cell->first * cellSize,
               cell->second * cellSize,
               *speed,
               *kind,
               *animRate,
               static_cast<std::int32_t>(route->size())};
        // The whole route is filled first and the given commands are laid over its start: "1,1,2"
        // becomes 1,1,2 followed by waits to the end of the row. The copy fits because
        // routeProperty allows at most routeEntries commands.
        std::fill(row.begin() + routeColumn, row.end(), waitCommand);
        std::copy(route->begin(), route->end(), row.begin() + routeColumn);
    }

    std::optional<std::vector<std::int32_t>> routeProperty(const json& object,
                                                           const std::string& where) {
        const json* value = property(object, "route");
        if (value == nullptr || !value->is_string()) {
            report(currentLayer, where, "no text property route");
            return std::nullopt;
        }
        std::vector<std::int32_t> route;
        std::stringstream entries(value->get<std::string>());
        std::string entry;
        // A comma at the very end adds no entry, so "1,2," has two commands. An empty entry
        // between two commas is refused.
        while (std::getline(entries, entry, ',')) {
            const size_t first = entry.find_first_not_of(' ');
            const size_t last = entry.find_last_not_of(' ');
            entry = first == std::string::npos ? "" : entry.substr(first, last - first + 1);
            // Ten characters at most keep stoll from overflowing, and the digit test keeps it from
            // throwing. A lone minus has no digits for all_of to look at and would pass it, hence
            // the last comparison.
            const bool digits = !entry.empty() && entry.size() <= 10 &&
                                std::all_of(entry.begin() + (entry[0] == '-' ? 1 : 0), entry.end(),
                                            [](char c) { return c >= '0' && c <= '9'; }) &&
                                entry != "-";
            const long long number = digits ? std::stoll(entry) : 0;
            if (!digits || number < INT32_MIN || number > INT32_MAX) {
                report(currentLayer, where,
                       "property route, entry " + std::to_string(route.size()) +
                           " is not an integer: \"" + entry + "\"");
                return std::nullopt;
            }
            route.push_back(static_cast<std::int32_t>(number));
        }
        // A text with no entries skips the loop and is refused here, as the row needs a length of
        // at least 1.
        if (route.empty() || route.size() > static_cast<size_t>(routeEntries)) {
            report(currentLayer, where,
                   "property route has " + std::to_string(route.size()) +
                       " commands; a route has 1..28");
            return std::nullopt;
        }
        return route;
    }

    int room;
    // Recorded by tableIndex as the owner of a table row, so that a duplicate in a later map can
    // name the earlier one.
    std::string fileName;
    ProjectParts& parts;
    std::vector<Problem>& problems;
    std::optional<std::int64_t> chipSheetFirst;
    // The first tile id and name of every usable tileset other than the chip sheet, in the order
    // of the map.
    std::vector<std::pair<std::int64_t, std::string>> otherTilesets;
    std::string currentLayer;
    bool wallsRead = false;
};

// Returns nothing only if the file cannot be opened; an empty file gives an empty text, which then
// fails as JSON.
std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) return std::nullopt;
    return std::string{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

fs::path utf8Path(const std::string& name) {
    return fs::path(reinterpret_cast<const char8_t*>(name.c_str()));
}

// Count is the size of the table, so a project with a gap is told both the missing index and the
// whole range.
template <size_t Count>
void reportMissing(const std::array<std::optional<std::string>, Count>& from, const char* what,
                   const std::string& folder, std::vector<Problem>& problems) {
    for (size_t i = 0; i < Count; ++i) {
        if (!from[i])
            problems.push_back({folder, std::string("no ") + what + " has index " +
                                            std::to_string(i) + "; the castle has " +
                                            std::to_string(Count) + ", indices 0.." +
                                            std::to_string(Count - 1)});
    }
}

}  // namespace

// Works on a copy and returns pixel positions. The length and the speed are set after resetMob, so
// that they hold for the run whatever the reset does.
std::vector<std::pair<int, int>> routePath(const Mob& start) {
    Mob mob = start;
    resetMob(mob);
    // Keeps a caller's length of 0 or less, or one beyond the route array, from running the loop
    // with a bad bound.
    mob.routeLength = std::clamp(mob.routeLength, 1, routeCapacity);
    mob.speed = static_cast<std::int32_t>(mob.stepLength);  // one command per update
    std::vector<std::pair<int, int>> path = {{mob.x, mob.y}};
    for (int command = 0; command < mob.routeLength; ++command) {
        runRouteCommand(mob, mob.route[mob.routeIndex]);
        moveMob(mob);
        // A command that leaves the mob where it is adds no point. The start is put in before the
        // loop, so the path has at least one point and no two neighbours are equal.
        if (path.back() != std::pair{mob.x, mob.y}) path.emplace_back(mob.x, mob.y);
    }
    return path;
}

// The number in this name alone decides which room a map is read into; the room property written
// by roomMap is not read back. Renaming a map file therefore moves its contents to another room.
std::string roomFile(int room) {
    return "room" + std::to_string(room) + ".tmj";
}

std::optional<LevelData> readLevelFiles(const fs::path& content, std::vector<Problem>& problems) {
    std::error_code error;
    if (!fs::is_directory(content, error)) {
        problems.push_back({content.string(), "not a folder"});
        return std::nullopt;
    }
    // The game's table loader is given bare names, so the content folder must be the working
    // directory while it runs. The former folder returns when this function ends, by whichever
    // return.
    CurrentFolder inside(content);
    // The list may already hold entries from the caller, so only growth beyond this count means
    // failure.
    const size_t before = problems.size();
    LevelData data;
    for (int room = 0; room < rooms; ++room) {
        readGrid(mapFolderWallPrefix + std::to_string(room) + ".csv", wallFile(room),
                 data.wall[room], problems);
        readGrid(mapFolderFloorPrefix + std::to_string(room) + ".csv", floorFile(room),
                 data.floor[room], problems);
    }
    readRows(roomLinksFile, data.link, problems);
    readRows(eventsFile, data.event, problems);
    readRows("mobs.csv", data.mob, problems);
    // Runs only if every table could be read. Otherwise rows that were never filled would be
    // checked and reported as well.
    if (problems.size() == before) checkPlaceable(data, problems);
    if (problems.size() != before) return std::nullopt;
    return data;
}

// The keys are UTF-8 paths relative to the content folder. The exact bytes matter, since the
// export compares them with the files on disk to find what an import would change.
std::map<std::string, std::string> levelFileBytes(const LevelData& data) {
    auto line = [](auto begin, auto end) {
        std::string text;
        for (auto at = begin; at != end; ++at) {
            if (at != begin) text += ',';
            text += std::to_string(*at);
        }
        // The line ending is part of the format here: cells 0, 5 and 12 give "0,5,12\r\n". Files
        // must be written in binary mode so that it stays as it is.
        return text + "\r\n";
    };
    auto grid = [&](const LevelData::Grid& cells) {
        std::string text;
        for (int row = 0; row < rows; ++row)
            text += line(cells.begin() + row * columns, cells.begin() + (row + 1) * columns);
        return text;
    };
    auto table = [&](const auto& tableRows) {
        std::string text;
        for (const auto& row : tableRows) text += line(row.begin(), row.end());
        return text;
    };
    std::map<std::string, std::string> files;
    for (int room = 0; room < rooms; ++room) {
        files[wallFile(room)] = grid(data.wall[room]);
        files[floorFile(room)] = grid(data.floor[room]);
    }
    files[linkFile] = table(data.link);
    files[eventFile] = table(data.event);
    files[mobFile] = table(data.mob);
    return files;
}

// Covers the text files only: the maps, the tileset and the world. The bitmap is copied by
// writeProject.
std::map<std::string, std::string> projectFiles(const LevelData& data) {
    std::map<std::string, std::string> files;
    for (int room = 0; room < rooms; ++room) files[roomFile(room)] = roomMap(data, room);
    files[tilesetFile] = tileset();
    files[worldFile] = world();
    return files;
}

bool writeProject(const LevelData& data, const fs::path& chipSheet, const fs::path& folder,
                  std::string& error) {
    std::error_code code;
    fs::create_directories(folder, code);
    // Copied only if the folder could be made, so that one test below covers both steps and
    // reports the first error.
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
        // Closing flushes what is still buffered, so a full disk shows up in the test that
        // follows. Files written before a failure stay in the folder.
        out.close();
        if (!out) {
            error = (folder / name).string() + ": cannot write";
            return false;
        }
    }
    return true;
}

void readRoomMap(std::string_view text, int room, const std::string& fileName, ProjectParts& parts,
                 std::vector<Problem>& problems) {
    MapReader(room, fileName, parts, problems).read(text);
}

// Reads the maps one after the other into the same parts, and goes on after a bad or missing one
// so that a single run lists the faults of all.
std::optional<LevelData> readProject(const fs::path& folder, std::vector<Problem>& problems) {
    const size_t before = problems.size();
    ProjectParts parts;
    for (int room = 0; room < rooms; ++room) {
        const auto text = readFile(folder / roomFile(room));
        if (!text) {
            problems.push_back({roomFile(room), "missing file"});
            continue;
        }
        readRoomMap(*text, room, roomFile(room), parts, problems);
    }
    const std::string name = folder.string();
    // Counted only when every map was read, as the mobs of an unread map would otherwise seem to
    // be missing.
    if (parts.mapsRead == rooms && parts.mobObjects != mobs)
        problems.push_back(
            {name, std::to_string(parts.mobObjects) + " mobs; the castle has exactly 12"});
    // A table row is missing only if no object failed that might have been it.
    if (problems.size() != before) return std::nullopt;
    reportMissing(parts.mobFrom, "mob", name, problems);
    reportMissing(parts.linkFrom, "link", name, problems);
    reportMissing(parts.eventFrom, "event", name, problems);
    if (problems.size() != before) return std::nullopt;
    return parts.data;
}

// Works in two passes: all files are written to a temporary folder, then renamed over the old
// ones. A failure while writing leaves the level files untouched; a failed rename leaves those
// moved before it replaced.
bool replaceLevelFiles(const fs::path& content, const std::map<std::string, std::string>& files,
                       std::string& error) {
    std::random_device random;
    // Lies inside the content folder because a rename works only within one file system. The
    // random number keeps two runs from choosing the same name.
    const fs::path temporary = content / (".kobbel-tiled-" + std::to_string(random()));
    std::error_code code;
    // Reuses code for the clean-up. Callers build their message from it beforehand, as the
    // argument is evaluated before the call.
    auto fail = [&](const std::string& message) {
        error = message;
        fs::remove_all(temporary, code);
        return false;
    };
    if (!fs::create_directory(temporary, code))
        return fail(temporary.string() + ": " + (code ? code.message() : "already there"));
    for (const auto& [name, bytes] : files) {
        const fs::path path = temporary / utf8Path(name);
        // The result is not looked at: without the folder the stream cannot open, and the test
        // after close() reports it.
        fs::create_directories(path.parent_path(), code);
        std::ofstream out(path, std::ios::binary);
        out << bytes;
        out.close();
        if (!out) return fail(path.string() + ": cannot write");
    }
    for (const auto& [name, bytes] : files) {
        const fs::path target = content / utf8Path(name);
        fs::create_directories(target.parent_path(), code);
        // Replaces an existing file in one step, so a reader finds either the old or the new
        // contents, not half of one.
        fs::rename(temporary / utf8Path(name), target, code);
        if (code) return fail(target.string() + ": " + code.message());
    }
    // By now the folder holds only emptied subfolders. An error here is ignored, since the level
    // files are already in place.
    fs::remove_all(temporary, code);
    return true;
}

}  // namespace tiled
