// The Tiled project read back into level data, every fault named by file and layer.
#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "tiled_project.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace tiled {
namespace {

// Turns room maps in Tiled's JSON format into the tables of LevelData. readProject loads each
// room's file and passes its text to readRoomMap, which runs a fresh MapReader over it; all
// readers fill one ProjectParts and add to one problem list. A reader checks the map's shape,
// finds the chip sheet, reads the two tile layers, and goes on to links, events and mobs only when
// both tile layers came through. Reading goes on after a fault where it can, so one run can list
// many. Level data is returned only when no problem was added.
constexpr std::uint32_t flipBits = 0xF0000000u;  // flips and the hexagonal turn
const std::string roomTiles = std::to_string(columns) + " x " + std::to_string(rows);
const std::string chipPixels = std::to_string(cellSize) + " x " + std::to_string(cellSize);

// Good for one read: chipSheetFirst and otherTilesets are never cleared, so a second map would be
// judged by the tilesets of the first.
class MapReader {
public:
    MapReader(int room, const std::string& fileName, ProjectParts& parts,
              std::vector<Problem>& problems)
        : room(room), fileName(fileName), parts(parts), problems(problems) {}

    // A failed check ends the read because later steps rely on it: the cell loops need exactly
    // columns x rows tiles, and the tile layers need the chip sheet's first id.
    void read(std::string_view text) {
        json map;
        try {
            map = json::parse(text.begin(), text.end());
        } catch (const json::exception& error) {
            std::string what = error.what();
            const size_t cut = what.find("] ");
            report("not a JSON file: " + (cut == std::string::npos ? what : what.substr(cut + 2)));
            return;
        }
        if (!map.is_object() || map.value("type", json()) != "map") {
            report("not a Tiled map");
            return;
        }
        if (map.value("infinite", json()) == true) {
            report("the map is infinite; a room is a fixed " + roomTiles + " tiles");
            return;
        }
        const auto width = integer(map, "width");
        const auto height = integer(map, "height");
        if (!width || !height || *width != columns || *height != rows) {
            report("the map is " + numberText(map, "width") + " x " + numberText(map, "height") +
                   " tiles; a room is " + roomTiles);
            return;
        }
        if (integer(map, "tilewidth") != cellSize || integer(map, "tileheight") != cellSize) {
            report("tiles are " + numberText(map, "tilewidth") + " x " +
                   numberText(map, "tileheight") + " pixels; chips are " + chipPixels);
            return;
        }
        if (!findChipSheet(map)) return;
        const json layers = map.value("layers", json());
        if (!layers.is_array()) {
            report("the map has no layers");
            return;
        }
        // Both layers are read before either result is tested, so faults in the walls show up even
        // when the floor is bad.
        const bool floorRead = readTiles(layers, "floor", parts.data.floor[room]);
        wallsRead = readTiles(layers, "walls", parts.data.wall[room]);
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
    // A float without a fraction is accepted, so 32.0 counts as 32 and 32.5 does not. The 1e15
    // limit lies below 2^53, up to which a double holds whole numbers exactly, and keeps the cast
    // within range.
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
                // Only the last part of the source path counts, so the map may name the sheet
                // through any folder. An embedded tileset without a source goes by its name, which
                // dump() leaves in quotes.
                const std::string name =
                    source.is_string() ? fs::path(source.get<std::string>()).filename().string()
                                       : set.value("name", json("(embedded)")).dump();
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

    // Looks only at the top level of the list, so a layer inside a group is not found. The search
    // goes on after a match because two layers of one name are refused, whatever their types. The
    // result points into layers, which has to outlive it.
    const json* layerNamed(const json& layers, const std::string& name, const char* type) {
        const json* found = nullptr;
        for (const json& layer : layers) {
            if (!layer.is_object() || layer.value("name", json()) != name) continue;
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

    bool readTiles(const json& layers, const char* name, LevelData::Grid& grid) {
        const json* layer = layerNamed(layers, name, "tilelayer");
        if (layer == nullptr) return false;
        const json data = layer->value("data", json());
        // Encoded data is a string and not an array, so this test comes before the size check,
        // which would report it as 0 tiles.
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
        // Cells run row by row, so the remainder is the column and the quotient the row. A bad
        // cell is reported and its grid entry left as it was; the false result then keeps the map
        // out of mapsRead.
        for (int index = 0; index < columns * rows; ++index) {
            const std::string where = "cell " + cellText(index % columns, index / columns);
            const auto id = wholeNumber(data[index]);
            if (!id || *id < 0 || *id > UINT32_MAX) {
                report(name, where, "tile " + data[index].dump() + " is not a tile id");
                good = false;
                continue;
            }
            const auto tile = static_cast<std::uint32_t>(*id);
            // A flipped tile still has its id in the low bits: id 6 flipped left to right is
            // 0x80000006. This test comes first, or the flag would make it look like an id far
            // past the sheet.
            if (tile & flipBits) {
                report(name, where,
                       "the tile is flipped or turned; the game draws chips as they are");
                good = false;
                continue;
            }
            if (tile == 0) {
                grid[index] = 0;
                continue;
            }
            // The subtraction is done in 64 bits, so an id below the sheet's first goes negative
            // instead of wrapping. With a first id of 1, tile 6 is chip 5 and tile 1 is chip 0,
            // the same value an empty cell gets.
            const std::int64_t chip = tile - *chipSheetFirst;
            const std::string* other = tilesetOf(tile);
            // The chip range alone is not enough: another tileset may start inside it, and its
            // tiles would pass for chips.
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
        // A tile belongs to the tileset with the highest first id not above its own. With the
        // sheet at 1 and others at 301 and 401, tile 350 gives the one at 301, tile 450 the one at
        // 401, and tile 20 gives null.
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
        const json objects = layer->value("objects", json::array());
        if (!objects.is_array()) {
            report(name, "", "the objects are not a list");
            return;
        }
        // The cell and property helpers put this name in their reports, so it has to be set before
        // the first object is read.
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
        // A shape one cell wide drawn from column 3 has its centre at 3.5 cells and gives column
        // 3, and still does after a nudge of less than half a cell.
        const double cx = x.get<double>() + (w.is_number() ? w.get<double>() / 2 : 0);
        const double cy = y.get<double>() + (h.is_number() ? h.get<double>() / 2 : 0);
        // A plain cast would turn -0.5 into 0 and let in an object just left of the room. The
        // range is tested on the doubles, since a far-off value would not fit an int.
        const double column = std::floor(cx / cellSize), row = std::floor(cy / cellSize);
        if (!(column >= 0 && column < columns && row >= 0 && row < rows)) {
            report(currentLayer, "object " + object.value("id", json()).dump(),
                   "lies outside the room");
            return std::nullopt;
        }
        return std::pair{static_cast<int>(column), static_cast<int>(row)};
    }

    // Custom properties are a list of entries with name and value, hence the search; the first
    // entry of that name with a value wins. Null is not reported here, so the caller has to do it.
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
        const auto index = intProperty(object, where, "index");
        if (!index) return std::nullopt;
        if (*index < 0 || *index >= static_cast<int>(Count)) {
            report(currentLayer, where,
                   std::string(what) + " index " + std::to_string(*index) + " is not 0.." +
                       std::to_string(Count - 1));
            return std::nullopt;
        }
        // The from table is shared by all rooms through ProjectParts, so a clash is caught across
        // files too, and the message names the file that took the index first.
        if (from[*index]) {
            report(currentLayer, where,
                   std::string(what) + " index " + std::to_string(*index) + " is also used in " +
                       *from[*index]);
            return std::nullopt;
        }
        // The index is taken before the caller has checked the rest of the object. An object that
        // fails later still holds it, and a second one with the same index is reported as a clash.
        from[*index] = fileName;
        return *index;
    }

    void readLink(const json& object) {
        const auto cell = cellOf(object);
        if (!cell) return;
        const std::string where = "cell " + cellText(cell->first, cell->second);
        // All properties are read before any is tested, so one pass reports each missing one.
        // readEvent and readMob do the same.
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
        if (!isInsideRoom(*toColumn, *toRow)) {
            report(currentLayer, where,
                   "link to cell " + cellText(*toColumn, *toRow) + ", outside room " +
                       std::to_string(*toRoom));
            return;
        }
        // roomMap in the writer reads these six values back by position, as link[0] to link[5], so
        // the order must change in both places.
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
        parts.data.event[*index] = {room, cell->first, cell->second, *step, *windowY, *group};
    }

    void readMob(const json& object) {
        // The writer puts two objects per mob in this layer, a point and its drawn line. The line
        // is dropped before it is counted, so redrawing it changes nothing; the route comes from
        // the point's text property.
        if (object.contains("polyline")) return;  // the route as drawn: for the eye only
        const auto cell = cellOf(object);
        if (!cell) return;
        const std::string where = "cell " + cellText(cell->first, cell->second);
        if (object.value("point", json()) != true) {
            report(currentLayer, where, "a mob is a point; this object is not one");
            return;
        }
        // Counted before the properties are checked, so a mob with a faulty property still counts
        // towards the total in readProject.
        ++parts.mobObjects;
        const auto index = tableIndex(object, where, "mob", parts.mobFrom);
        const auto kind = intProperty(object, where, "kind");
        const auto speed = intProperty(object, where, "speed");
        const auto animRate = intProperty(object, where, "animRate");
        const auto route = routeProperty(object, where);
        if (!index || !kind || !speed || !animRate || !route) return;
        // Any chip but 0 in the wall layer counts as a wall. This lookup is why the walls are read
        // before the objects.
        const std::int32_t chip = parts.data.wall[room][cell->second * columns + cell->first];
        if (wallsRead && chip != 0) {
            report(currentLayer, where,
                   "mob " + std::to_string(*index) + " starts on a wall (chip " +
                       std::to_string(chip) + ")");
            return;
        }
        auto& row = parts.data.mob[*index];
        // The position becomes the cell's top left corner, so a point anywhere in the cell reads
        // the same. The writer takes these seven values by position, with the route's length as
        // row[6].
        row = {room,
               cell->first * cellSize,
               cell->second * cellSize,
               *speed,
               *kind,
               *animRate,
               static_cast<std::int32_t>(route->size())};
        // The entries past the route's length wait, as the game reads them.
        std::fill(row.begin() + routeColumn, row.end(), routeWait);
        // Has to follow the fill, which would wipe the route. routeProperty has already refused a
        // route longer than routeEntries.
        std::copy(route->begin(), route->end(), row.begin() + routeColumn);
    }

    // Splits text such as "4, 0,2" at the commas into three numbers. An empty entry, as in "1,,2",
    // is a fault, but a comma at the very end adds no entry, as getline then finds nothing more to
    // read.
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
        while (std::getline(entries, entry, ',')) {
            const size_t first = entry.find_first_not_of(' ');
            const size_t last = entry.find_last_not_of(' ');
            entry = first == std::string::npos ? "" : entry.substr(first, last - first + 1);
            // The limit of ten characters keeps stoll from overflowing; 9999999999 passes here and
            // fails the range test below. A lone minus leaves all_of nothing to look at, which
            // counts as true, so it is ruled out separately.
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
        if (route.empty() || route.size() > static_cast<size_t>(routeEntries)) {
            report(currentLayer, where,
                   "property route has " + std::to_string(route.size()) +
                       " commands; a route has 1.." + std::to_string(routeEntries));
            return std::nullopt;
        }
        return route;
    }

    // Indexes the floor and wall tables without a check, so the caller must pass 0..rooms-1.
    int room;
    std::string fileName;
    ProjectParts& parts;
    std::vector<Problem>& problems;
    // Empty until findChipSheet succeeds; readTiles and tilesetOf use it without testing.
    std::optional<std::int64_t> chipSheetFirst;
    std::vector<std::pair<std::int64_t, std::string>> otherTilesets;
    std::string currentLayer;
    bool wallsRead = false;
};

std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) return std::nullopt;
    return std::string{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}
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
// Adds to parts and problems, so one pair can collect all rooms. After a fault the room's entries
// in parts may be partly filled.
void readRoomMap(std::string_view text, int room, const std::string& fileName, ProjectParts& parts,
                 std::vector<Problem>& problems) {
    MapReader(room, fileName, parts, problems).read(text);
}

std::optional<LevelData> readProject(const fs::path& folder, std::vector<Problem>& problems) {
    // The list may already hold problems from the caller; only those added from here on decide the
    // result.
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
    // The mobs of an unread room are missing from the count, so the total is compared only when
    // all maps were read.
    if (parts.mapsRead == rooms && parts.mobObjects != mobs)
        problems.push_back({name, std::to_string(parts.mobObjects) +
                                      " mobs; the castle has exactly " + std::to_string(mobs)});
    // A table row is missing only if no object failed that might have been it.
    if (problems.size() != before) return std::nullopt;
    // Links and events have no count check, so a deleted one comes to light here. All three tables
    // are gone through before the result is decided.
    reportMissing(parts.mobFrom, "mob", name, problems);
    reportMissing(parts.linkFrom, "link", name, problems);
    reportMissing(parts.eventFrom, "event", name, problems);
    if (problems.size() != before) return std::nullopt;
    return parts.data;
}

}  // namespace tiled
