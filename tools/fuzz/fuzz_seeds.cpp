// Writes the seed corpora of the fuzzers from the content folder: OUT/<target>/<n>.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "content_folder.h"
#include "tiled_project.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The file is called seed-0, seed-1 and so on. A number used twice in one folder replaces the
// earlier seed, so each caller keeps its own count. Binary mode keeps the carriage returns and
// marker bytes just as given.
void writeSeed(const fs::path& folder, int number, const std::string& bytes) {
    fs::create_directories(folder);
    std::ofstream(folder / ("seed-" + std::to_string(number)), std::ios::binary) << bytes;
}

// Gives a pointer into map itself, so that an edit through it changes the map. It holds only until
// the layers array grows or is replaced. Of two layers with one name the first is found.
json* layerNamed(json& map, const std::string& name) {
    for (json& layer : map["layers"]) {
        if (layer.value("name", "") == name) return &layer;
    }
    return nullptr;
}

// Null stands for a layer that is absent, has no array of objects or has an empty one. setProperty
// and dropProperty take that null and answer false, so their calls can be chained without a test
// between.
json* firstObject(json& map, const std::string& layerName) {
    json* layer = layerNamed(map, layerName);
    // The order matters: indexing a missing "objects" key adds a null there, which the array test
    // then turns away before anything looks inside.
    if (layer == nullptr || !(*layer)["objects"].is_array() || (*layer)["objects"].empty())
        return nullptr;
    return &(*layer)["objects"][0];
}

// Changes a property that is already there and never adds one. False tells the caller that this
// map has no place for the fault, so that it can try another room.
bool setProperty(json* object, const std::string& name, const json& value) {
    if (object == nullptr) return false;
    for (json& property : (*object)["properties"]) {
        if (property["name"] == name) {
            property["value"] = value;
            return true;
        }
    }
    return false;
}

// Erasing moves the later entries down by one, which does no harm because the loop is left at
// once.
bool dropProperty(json* object, const std::string& name) {
    if (object == nullptr) return false;
    json& properties = (*object)["properties"];
    for (size_t i = 0; i < properties.size(); ++i) {
        if (properties[i]["name"] == name) {
            properties.erase(i);
            return true;
        }
    }
    return false;
}

// A room map with one thing wrong, for each check the importer makes: random bytes seldom
// stay JSON long enough to reach them.
using MapEdit = std::function<bool(json& map)>;
// Each edit gets a copy of a room's map and returns whether the fault could be put in; on false
// the caller drops the copy and tries the next room. The short ones use the comma operator: the
// assignment is done first, then true is the result.
const std::vector<MapEdit>& mapEdits() {
    static const std::vector<MapEdit> edits = {
        [](json& m) { return m["infinite"] = true, true; },
        [](json& m) { return m["width"] = 25, true; },
        [](json& m) { return m["width"] = 24.0, m["height"] = 18.5, true; },
        [](json& m) { return m["tilewidth"] = 16, true; },
        [](json& m) {
            // Replaces the whole list, so the cells keep their numbers while the tileset they
            // counted on is gone.
            return m["tilesets"] = json::array({{{"firstgid", 1}, {"source", "other.tsj"}}}), true;
        },
        [](json& m) {
            // Tiled gives a cell to the tileset with the highest firstgid not above the cell's
            // number. So 2000 is the first tile of other.tsj, 3001 the second of the embedded set,
            // and 100000 falls to the embedded set too, as its tile 97000.
            m["tilesets"].push_back({{"firstgid", 2000}, {"source", "other.tsj"}});
            m["tilesets"].push_back({{"firstgid", 3000}, {"name", "embedded"}});
            json* floor = layerNamed(m, "floor");
            // The tilesets are changed by now, but false makes the caller discard this copy.
            if (floor == nullptr) return false;
            (*floor)["data"][0] = 2000;
            (*floor)["data"][1] = 3001;
            (*floor)["data"][2] = 100000;
            return true;
        },
        [](json& m) { return m["layers"] = "none", true; },
        [](json& m) {
            json* floor = layerNamed(m, "floor");
            if (floor == nullptr) return false;
            // A second layer of the same name. The push may move the array's elements, so floor
            // must not be used after it.
            m["layers"].push_back(*floor);
            return true;
        },
        [](json& m) {
            json* walls = layerNamed(m, "walls");
            // Only the type changes: the cell data stays behind in what now claims to be an object
            // layer.
            return walls != nullptr && ((*walls)["type"] = "objectgroup", true);
        },
        [](json& m) {
            json* floor = layerNamed(m, "floor");
            return floor != nullptr &&
                   ((*floor)["encoding"] = "base64", (*floor)["data"] = "eJzt", true);
        },
        [](json& m) {
            json* floor = layerNamed(m, "floor");
            // One cell too few, and each later cell moves up one place.
            return floor != nullptr && ((*floor)["data"].erase(0), true);
        },
        [](json& m) {
            json* walls = layerNamed(m, "walls");
            // Four kinds of bad cell: text, a negative number, a number with a flag bit and a
            // fraction. 2147483649 is 2 to the power 31 plus 1, which in Tiled means tile 1
            // flipped horizontally.
            if (walls == nullptr) return false;
            (*walls)["data"][3] = "x";
            (*walls)["data"][4] = -1;
            (*walls)["data"][5] = 2147483649u;
            (*walls)["data"][6] = 1.5;
            return true;
        },
        [](json& m) {
            json* links = layerNamed(m, "links");
            // A number where a list belongs, so a reader that loops over the objects must test the
            // type first.
            return links != nullptr && ((*links)["objects"] = 7, true);
        },
        [](json& m) {
            json* link = firstObject(m, "links");
            return link != nullptr && (link->erase("x"), true);
        },
        [](json& m) {
            json* link = firstObject(m, "links");
            return link != nullptr && ((*link)["x"] = -100, true);
        },
        [](json& m) { return dropProperty(firstObject(m, "links"), "toRoom"); },
        [](json& m) { return setProperty(firstObject(m, "links"), "toRoom", "a"); },
        [](json& m) { return setProperty(firstObject(m, "links"), "toRoom", 9); },
        [](json& m) { return setProperty(firstObject(m, "links"), "toColumn", 99); },
        [](json& m) { return setProperty(firstObject(m, "links"), "index", 99); },
        [](json& m) {
            json* links = layerNamed(m, "links");
            if (links == nullptr || (*links)["objects"].size() < 2) return false;
            // Despite its name this is the first link's whole property list, copied. The loops
            // below pick the index out of it: if the first link has index 4, the second gets 4 as
            // well.
            const json index = (*links)["objects"][0]["properties"];
            for (json& property : (*links)["objects"][1]["properties"]) {
                for (const json& first : index) {
                    if (property["name"] == "index" && first["name"] == "index")
                        property["value"] = first["value"];
                }
            }
            return true;
        },
        [](json& m) { return setProperty(firstObject(m, "events"), "step", 4294967296.0); },
        [](json& m) {
            json* mob = firstObject(m, "mobs");
            return mob != nullptr && ((*mob)["point"] = false, true);
        },
        [](json& m) {
            json* mob = firstObject(m, "mobs");
            // One pixel in from the map's top left corner on both axes.
            return mob != nullptr && ((*mob)["x"] = 1, (*mob)["y"] = 1, true);
        },
        [](json& m) { return dropProperty(firstObject(m, "mobs"), "route"); },
        [](json& m) { return setProperty(firstObject(m, "mobs"), "route", "1, 2,x, 99999999999"); },
        [](json& m) { return setProperty(firstObject(m, "mobs"), "route", " , 0"); },
    };
    return edits;
}

// The castle's project as one input for the folder reader, whole and with one fault that
// only shows across rooms each.
void writeProjectSeeds(const fs::path& folder, const std::vector<json>& maps) {
    // Joins the rooms the way fuzz_tiled_project splits them: a marker stands before each room but
    // the first, and a null room adds no bytes. Three rooms with the second null give map, marker,
    // marker, map, and the empty section between the markers leaves that room's file out.
    const auto project = [](const std::vector<json>& rooms) {
        std::string bytes;
        for (size_t room = 0; room < rooms.size(); ++room)
            bytes += (room == 0 ? "" : std::string(fuzz::sectionMarker)) +
                     (rooms[room].is_null() ? "" : rooms[room].dump());
        return bytes;
    };
    // True only if an object was really removed, so that a room without any is passed over.
    const auto dropFirst = [](json& map, const std::string& layer) {
        json* layerJson = layerNamed(map, layer);
        return layerJson != nullptr && (*layerJson)["objects"].is_array() &&
               !(*layerJson)["objects"].empty() && ((*layerJson)["objects"].erase(0), true);
    };
    int number = 0;
    writeSeed(folder, number++, project(maps));
    std::vector<json> edited = maps;
    edited[3] = json();  // a room's file is missing
    writeSeed(folder, number++, project(edited));
    for (const char* layer : {"links", "events", "mobs"}) {
        // A row no room sets; for mobs, one short of the castle's count.
        for (size_t room = 0; room < maps.size(); ++room) {
            // Starts from the whole project again, so that a seed never carries the fault of an
            // earlier one.
            edited = maps;
            if (dropFirst(edited[room], layer)) {
                writeSeed(folder, number++, project(edited));
                // One seed for each layer is enough: the first room that has an object in it.
                break;
            }
        }
    }
    // The same link index in two rooms.
    edited = maps;
    // Taken after the assignment above, which replaces the rooms these pointers lead into. They
    // point into two different rooms, so the push cannot move the link being copied.
    json* link = firstObject(edited[0], "links");
    json* links = edited.size() > 1 ? layerNamed(edited[1], "links") : nullptr;
    if (link != nullptr && links != nullptr) {
        (*links)["objects"].push_back(*link);
        writeSeed(folder, number++, project(edited));
    }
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
    // The game input starts with the keys, and the level files follow in the order of
    // levelFiles(), each after a marker: file 0 is the second section.
    std::string game = fuzz::walkKeys();
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string& bytes = content.good(files[i]);
        writeSeed(out / "csv_table", i, bytes);
        // fuzz_room_grids takes the first byte, modulo twice roomCount, as the file to replace and
        // the rest as its contents. Seed 3 is thus byte 3 followed by file 3's own bytes.
        if (i < 14) writeSeed(out / "room_grids", i, std::string(1, static_cast<char>(i)) + bytes);
        game += marker + bytes;
    }
    // Two tables in one input, split at the marker. The fixed places 14, 15 and 16 rely on the
    // order of levelFiles().
    writeSeed(out / "links_events", 0, content.good(files[14]) + marker + content.good(files[15]));
    // A link from the first cell the walk steps on: out of the castle, to a cell outside
    // a room, into the room beside.
    const int walkLinks[][6] = {
        {0, 4, 3, 7, 5, 5}, {0, 4, 3, -1, 5, 5}, {0, 4, 3, 1, 30, 5}, {0, 4, 3, 1, 5, 5}};
    for (int seed = 0; seed < 4; ++seed) {
        // One table row as text: the first is "0,4,3,7,5,5" with a carriage return and line feed.
        std::string link;
        for (int i = 0; i < 6; ++i)
            link += std::to_string(walkLinks[seed][i]) + (i < 5 ? "," : "\r\n");
        // Counts from 1 because seed 0 holds the real tables.
        writeSeed(out / "links_events", 1 + seed, link + marker + content.good(files[15]));
    }
    writeSeed(out / "mobs", 0, content.good(files[16]));
    writeSeed(out / "game", 0, game);
    // The castle's rooms as Tiled maps, without the blanks that would pass the length cap.
    std::vector<tiled::Problem> problems;
    // If the level files cannot be read, both Tiled corpora are left out and the other seeds are
    // still written.
    if (const auto data = tiled::readLevelFiles(KOBBEL_SOURCE_DIR "/content", problems)) {
        std::vector<json> maps;
        for (int room = 0; room < tiled::rooms; ++room) {
            // Parsing and dumping again is what drops the blanks. The parsed maps are kept, with
            // the room as index, for the edits below.
            maps.push_back(json::parse(tiled::projectFiles(*data)[tiled::roomFile(room)]));
            writeSeed(out / "tiled_map", room, maps.back().dump());
        }
        // Goes on after the rooms' own seeds, which took the numbers from 0 to rooms - 1.
        int number = tiled::rooms;
        for (const MapEdit& edit : mapEdits()) {
            for (const json& map : maps) {
                // A fresh copy for each try, as an edit may change the map before it gives up.
                json edited = map;
                if (edit(edited)) {
                    writeSeed(out / "tiled_map", number++, edited.dump());
                    break;
                }
            }
        }
        writeProjectSeeds(out / "tiled_project", maps);
    }
    // Begins with a UTF-8 byte order mark and uses both kinds of separator and comment. The #
    // right after the mark also ends the hex escape, which would swallow a hex digit standing
    // there.
    writeSeed(out / "settings", 0,
              "\xEF\xBB\xBF# mine\r\nfullscreen = yes ; F11\r\nwindow_size = 1280x960\r\n"
              "scale = \"smooth\"\r\n  music_volume: 40\r\n[keys]\r\nbogus\r\n");
    // Every key, good values and bad ones, and a line longer than the reader takes.
    writeSeed(out / "settings", 1,
              "fullscreen = maybe\nwindow_size = 319x240\nwindow_size = 800x\nscale = fit\n"
              "music_volume = 101\nlanguage = en\nlanguage = fr\nkeys_up = W, Up\n"
              "keys_down = S, F11\nkeys_left = A, Nothing\nkeys_right = D, W\n"
              "keys_confirm = ,\nkeys_new_game = Escape, Keypad 8\nvolume = 3\n = 4\n"
              "keys_up = " +
                  std::string(200, 'W') + "\n");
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
    // A short read leaves the rest of the buffer zero, so it is cut to the bytes that came.
    head.resize(movie.gcount());
    // If the first read ran past the end, the stream is in a failed state and this read gets
    // nothing. A file that ends before byte 400000 gives nothing either, and then no second seed
    // is written.
    movie.seekg(400000).read(middle.data(), middle.size());
    middle.resize(movie.gcount());
    writeSeed(out / "movie", 0, head);
    if (!middle.empty()) writeSeed(out / "movie", 1, middle);
    return 0;
}
