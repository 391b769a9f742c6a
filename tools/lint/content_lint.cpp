/*
 * Level files are judged in two stages. Each file is first examined as raw bytes, because the
 * game's CSV reader would silently accept damage there, and is then loaded through that same
 * reader so that counts and values are checked on the rows the game would get. If every file has
 * the rows and cells it needs, the level data is loaded into the game's global state and a flood
 * fill from the start cell yields one set of reached cells. The link, event, vessel and room
 * checks share that set, while the maid and route checks need just the loaded globals. Every
 * finding goes into one Report, and CheckedFile leads from a table row back to its line in the
 * file.
 */
#include "content_lint.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "mobs/mob_loading.h"
#include "mobs/mob_motion.h"
#include "platform/text.h"
#include "records/csv_table.h"
#include "records/game_state.h"
#include "records/level_files.h"
#include "records/room_grids.h"
#include "story/story_script.h"
#include "world/events.h"
#include "world/room_links.h"
#include "world/rooms.h"
#include "world/scripted_movie.h"

namespace {

constexpr int longestLine = 999;  // the game reads a line in pieces of this many bytes
// Where the maid's scene may set Kobbel down.
constexpr std::array<int, 2> setDownColumns = {setDownFromLeft, setDownFromRight};
// The message window is 102 pixels tall on a 480-pixel screen.
constexpr int lowestWindowCentre = 51;
// Half the window is 51 pixels, so a centre at 51 puts the top edge on row 0, and one at 428 puts
// the bottom edge on 479, the last screen row.
constexpr int highestWindowCentre = 428;

using Kind = LevelFileKind;

// One level file: its raw lines, and its rows as the game's reader makes them.
struct CheckedFile {
    Kind kind;
    int room = 0;
    std::string gameName;  // Shift-JIS, as the game opens it
    std::string path;      // UTF-8, as reported
    // Both needs are minimums: surplus rows and cells are accepted without a finding.
    int rowsNeeded = 0;
    int cellsNeeded = 0;
    // Set as soon as the file opens, so a file can be present with an empty table when its raw
    // lines were unusable.
    bool present = false;
    bool complete = false;  // every row and cell the game reads is there
    CsvTable table;
    std::vector<int> lineOfRow;
    int lineCount = 0;

    int line(int row) const {
        // A row past the end is placed on the line after the last one, where the missing data
        // would have to be added.
        return row < static_cast<int>(lineOfRow.size()) ? lineOfRow[row] : lineCount + 1;
    }
    int value(int row, int column) const { return table.cellAsInt(row, column); }
};

// Keeps findings in the order the checks add them. Nothing sorts or merges them, so one bad row
// can appear several times.
class Report {
public:
    void add(const CheckedFile& file, int line, const std::string& message) {
        findings.push_back({file.path, line, message});
    }
    std::vector<Finding> findings;
};

std::string cellText(int column, int row) {
    return "(" + std::to_string(column) + ", " + std::to_string(row) + ")";
}

std::string placeText(int room, int column, int row) {
    return cellText(column, row) + " of room " + std::to_string(room);
}

// Non-printing bytes as \xNN, so binary garbage stays on one readable line.
std::string printable(const std::string& text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // Shows at most 24 bytes; the dots added at the end mark a longer text.
    for (const char ch : text.substr(0, 24)) {
        // Plain char may be signed, and a negative value would give a negative index into digits.
        // As unsigned, 0x83 splits into 8 and 3 and prints as \x83.
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x20 && byte < 0x7F) {
            out += ch;
        } else {
            out += "\\x";
            out += digits[byte >> 4];
            out += digits[byte & 15];
        }
    }
    return '"' + out + (text.size() > 24 ? "...\"" : "\"");
}

// Accepts an optional minus sign and then at least one digit. A lone "-" fails because its size is
// not greater than the one sign character; "+5" and " 5" fail on their first character.
bool isInteger(const std::string& cell) {
    const size_t digits = cell[0] == '-' ? 1 : 0;
    return cell.size() > digits && std::all_of(cell.begin() + digits, cell.end(),
                                               [](char c) { return c >= '0' && c <= '9'; });
}

// Expects text that passed isInteger. It compares digits as text, so no number is ever built that
// could overflow: sign and leading zeros go first, a length other than 10 decides by itself, and
// at 10 digits text order equals numeric order. "-002147483648" fits, "2147483648" does not, and
// "0" becomes an empty string, which fits.
bool fitsIn32Bits(const std::string& cell) {
    const std::string digits = cell.substr(cell.find_first_not_of("-0") == std::string::npos
                                               ? cell.size()
                                               : cell.find_first_not_of("-0"));
    if (digits.size() != 10) return digits.size() < 10;
    return digits <= (cell[0] == '-' ? "2147483648" : "2147483647");
}

// --- Raw lines: what the game's reader would silently get wrong --------------------------

// Line ends, byte-order mark, empty lines, long lines, empty and non-numeric cells.
// Answers false when the line breaks are unusable, so that nothing further is checked.
bool checkRawLines(CheckedFile& file, const std::string& bytes, Report& report) {
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        report.add(file, 1, "starts with a UTF-8 byte-order mark; the first cell reads as 0");
        return false;
    }
    std::vector<std::string> lines;
    // A CR LF at the very end of the file ends the last line without starting another, so "1\r\n"
    // is one line and "1\r\n\r\n" is two, the second empty. An empty file has no lines at all.
    for (size_t at = 0; at < bytes.size();) {
        const size_t end = bytes.find("\r\n", at);
        lines.push_back(bytes.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? bytes.size() : end + 2;
    }
    file.lineCount = static_cast<int>(lines.size());
    for (int n = 1; n <= file.lineCount; ++n) {
        const std::string& line = lines[n - 1];
        // The split used up every CR LF pair, so a CR or LF still inside a line stood alone. Line
        // numbers from here on would no longer match the game's rows, hence the stop.
        if (line.find_first_of("\r\n") != std::string::npos) {
            report.add(file, n,
                       "line break without CR LF (LF or CR alone); the game joins the lines");
            return false;
        }
        if (line.empty()) {
            report.add(file, n, "empty line; the game skips it and the rows below move up");
            // Skipping before lineOfRow is extended keeps its indexes in step with the reader,
            // which makes no row of this line.
            continue;
        }
        if (line.size() > longestLine)
            report.add(file, n,
                       "line is " + std::to_string(line.size()) +
                           " bytes; the game reads 999 and makes the rest a row of its own");
        // Division rounded up: 999 bytes give 1997 / 999 = 1 piece, and 1000 bytes give 1998 / 999
        // = 2. Each piece is a row, so the same line number is stored that many times.
        const size_t pieces = (line.size() + longestLine - 1) / longestLine;
        file.lineOfRow.insert(file.lineOfRow.end(), pieces, n);

        int column = 0;
        bool emptyReported = false;
        // The test is <= so that a trailing comma still yields its empty last cell. In "1,2," the
        // third comma-separated start is 4, equal to the size, and the cell there is empty. After
        // the last cell, end + 1 goes past the size and ends the loop.
        for (size_t at = 0; at <= line.size();) {
            const size_t end = std::min(line.find(',', at), line.size());
            const std::string cell = line.substr(at, end - at);
            at = end + 1;
            if (cell.empty()) {
                if (!emptyReported)
                    report.add(file, n,
                               "empty cell before cell " + std::to_string(column) +
                                   "; the game drops it and the cells after it move left");
                emptyReported = true;
                // The column is not advanced, so later numbers are those the game will use: in
                // "7,,9" the 9 is reported as cell 1.
                continue;
            }
            if (!isInteger(cell))
                report.add(
                    file, n,
                    "cell " + std::to_string(column) + " is not an integer: " + printable(cell));
            else if (!fitsIn32Bits(cell))
                report.add(file, n,
                           "cell " + std::to_string(column) + " does not fit in 32 bits: " + cell);
            ++column;
        }
    }
    return true;
}

// Reads the file with the game's reader and checks that every row and cell it uses is there.
void loadFile(CheckedFile& file, Report& report) {
    // Binary mode keeps CR LF as it is in the file; a text mode that translates line ends would
    // hide what checkRawLines looks for.
    std::ifstream stream(file.path, std::ios::binary);
    if (!stream) {
        report.add(file, 1, "missing file");
        return;
    }
    file.present = true;
    const std::string bytes{std::istreambuf_iterator<char>(stream),
                            std::istreambuf_iterator<char>()};
    // Leaves the table unloaded and complete false. The value checks then find no rows to look at,
    // and the castle checks do not run.
    if (!checkRawLines(file, bytes, report)) return;
    file.table.load(file.gameName.c_str(), ",");
    const int rows = static_cast<int>(file.table.rows.size());
    // Enough rows is just the first condition; one short row below is enough to clear it again.
    bool complete = rows >= file.rowsNeeded;
    if (rows < file.rowsNeeded)
        report.add(file, file.lineCount + 1,
                   "only " + std::to_string(rows) + " rows; " + std::to_string(file.rowsNeeded) +
                       " needed");
    // Rows beyond those needed are not examined, neither here nor in the value checks.
    for (int row = 0; row < std::min(rows, file.rowsNeeded); ++row) {
        const int cells = static_cast<int>(file.table.rows[row].size());
        if (cells >= file.cellsNeeded) continue;
        complete = false;
        report.add(file, file.line(row),
                   "row has " + std::to_string(cells) + " cells; " +
                       std::to_string(file.cellsNeeded) + " needed");
    }
    file.complete = complete;
}

// --- Values out of range ----------------------------------------------------------------

struct Range {
    int column;
    // Both ends are allowed values.
    int low;
    int high;
    const char* name;
};

void checkRanges(const CheckedFile& file, const std::vector<Range>& ranges, Report& report) {
    // A short file is checked as far as it goes; loadFile has already reported the missing rows.
    const int rows = std::min(static_cast<int>(file.table.rows.size()), file.rowsNeeded);
    for (int row = 0; row < rows; ++row) {
        for (const Range& range : ranges) {
            const int value = file.value(row, range.column);
            if (value >= range.low && value <= range.high) continue;
            // INT32_MAX as the upper end means no limit and prints as nothing, so a speed of 0 is
            // answered with "it must be 1..".
            report.add(file, file.line(row),
                       "cell " + std::to_string(range.column) + " (" + range.name + ") is " +
                           std::to_string(value) + "; it must be " + std::to_string(range.low) +
                           ".." + (range.high == INT32_MAX ? "" : std::to_string(range.high)));
        }
    }
}

std::vector<Range> columnsOf(int count, int low, int high, const char* name) {
    std::vector<Range> ranges;
    for (int column = 0; column < count; ++column) ranges.push_back({column, low, high, name});
    return ranges;
}

void checkGridValues(const CheckedFile& file, Report& report) {
    checkRanges(file, columnsOf(roomColumns, 0, chipSheetCells - 1, "chip"), report);
    // Chip 0 is inside the range for both grids and is a problem in floors alone, so walls are
    // done here.
    if (file.kind != Kind::floorGrid) return;
    for (int row = 0; row < std::min(static_cast<int>(file.table.rows.size()), roomRows); ++row) {
        for (int column = 0; column < roomColumns; ++column) {
            // The size test that follows keeps a cell absent from a short row from being reported
            // as chip 0 as well.
            if (file.table.cellAsInt(row, column) == 0 &&
                column < static_cast<int>(file.table.rows[row].size()))
                report.add(
                    file, file.line(row),
                    "cell " + std::to_string(column) + ": floor chip 0 leaves the cell black");
        }
    }
}

const std::vector<Range> linkRanges = {
    {0, 0, roomCount - 1, "source room"},
    {1, 0, roomColumns - 1, "source column"},
    {2, 0, roomRows - 1, "source row"},
    {3, 0, roomCount - 1, "destination room"},
    {4, 0, roomColumns - 1, "destination column"},
    {5, 0, roomRows - 1, "destination row"},
};

// Cell 3 is absent because a valid story step depends on the kind of its script entry, not on a
// range; checkEventSteps handles it.
const std::vector<Range> eventRanges = {
    {0, 0, roomCount - 1, "room"},
    {1, 0, roomColumns - 1, "column"},
    {2, 0, roomRows - 1, "row"},
    {4, lowestWindowCentre, highestWindowCentre, "window centre y"},
};

void checkEventSteps(const CheckedFile& file, Report& report) {
    for (int row = 0; row < std::min(static_cast<int>(file.table.rows.size()), eventCount); ++row) {
        const int step = file.value(row, 3);
        // The two bounds come before the lookup, so a wild step number never indexes storyScript.
        if (step >= 0 && step < storyStepCount && storyScript[step].kind == StoryEntryKind::text)
            continue;
        report.add(file, file.line(row),
                   "cell 3 (story step) is " + std::to_string(step) + ", which opens no text");
    }
}

void checkMobValues(const CheckedFile& file, Report& report) {
    checkRanges(file,
                {{0, 0, roomCount - 1, "room"},
                 {1, 0, (roomColumns - 1) * 32, "x"},
                 {2, 0, (roomRows - 1) * 32, "y"},
                 {3, 1, INT32_MAX, "speed"},
                 {4, 0, mobKindCount - 1, "kind"},
                 {6, 1, routeCapacity, "route length"}},
                report);
    for (int row = 0; row < std::min(static_cast<int>(file.table.rows.size()), mobCount); ++row) {
        // Positions are in pixels while routes are followed in whole cells, and routeProblem
        // divides by 32. A start x of 70 leaves a remainder of 6 and would be rounded down to
        // column 2 there.
        if (file.value(row, 1) % 32 != 0 || file.value(row, 2) % 32 != 0)
            report.add(file, file.line(row),
                       "start x and y must be multiples of 32 (a cell's corner)");
        // checkRanges has already reported a bad length. The clamp keeps the loop within the route
        // cells: -3 checks no entries, and too large a length checks routeCapacity of them.
        // Entries after the route's length are not looked at.
        const int length = std::clamp(file.value(row, 6), 0, routeCapacity);
        for (int entry = 0; entry < length; ++entry) {
            const int command = file.value(row, mobRouteColumn + entry);
            if (command < 0 || command >= routeCommandCount)
                report.add(file, file.line(row),
                           "cell " + std::to_string(mobRouteColumn + entry) +
                               " (route command) is " + std::to_string(command) +
                               "; it must be 0.." + std::to_string(routeCommandCount - 1));
        }
    }
}

// --- The castle as the game loads it ----------------------------------------------------

struct Files {
    // The accessors below count on the order of levelFiles(): one wall grid per room, one floor
    // grid per room, then links, events and mobs. With 7 rooms, walls are 0 to 6, floors 7 to 13,
    // and links, events and mobs 14, 15 and 16. A change to that list must be matched here.
    std::vector<CheckedFile> all;
    CheckedFile& wall(int room) { return all[room]; }
    CheckedFile& links() { return all[2 * roomCount]; }
    CheckedFile& events() { return all[2 * roomCount + 1]; }
    CheckedFile& mobs() { return all[2 * roomCount + 2]; }
};

CheckedFile checkedFile(const LevelFile& level) {
    CheckedFile file;
    file.kind = level.kind;
    file.room = level.room;
    file.gameName = level.gameName;
    file.path = platform::contentFilePath(level.gameName);
    // A new kind needs a case here and in lintLevelData. Without one, both needs stay 0 and a file
    // passes as complete once its raw lines are usable.
    switch (level.kind) {
        case Kind::wallGrid:
        case Kind::floorGrid:
            file.rowsNeeded = roomRows;
            file.cellsNeeded = roomColumns;
            break;
        case Kind::links:
            file.rowsNeeded = roomLinkCount;
            file.cellsNeeded = 6;
            break;
        case Kind::events:
            file.rowsNeeded = eventCount;
            file.cellsNeeded = 6;
            break;
        case Kind::mobs:
            file.rowsNeeded = mobCount;
            file.cellsNeeded = mobFileColumns;
            break;
    }
    return file;
}

// In the order of the game's list: walls, floors, links, events, mobs.
Files castleFiles() {
    Files files;
    for (const LevelFile& level : levelFiles()) files.all.push_back(checkedFile(level));
    return files;
}

struct Cell {
    int room;
    int column;
    int row;
    // Gives std::set its order and its test for duplicates, comparing room, then column, then row.
    auto operator<=>(const Cell&) const = default;
};

// Uses the same index as vessels, so the order must match that array; the names appear just in
// messages.
const char* vesselNames[vesselCount] = {"own chest", "bottle", "cardboard box", "luxury chest",
                                        "maid"};

bool isVesselAt(const Cell& cell) {
    return std::any_of(std::begin(vessels), std::end(vessels), [&](const Vessel& v) {
        // An inactive vessel does not block its cell.
        return v.active && v.room == cell.room && v.column == cell.column && v.row == cell.row;
    });
}

bool isOpen(const Cell& cell) {
    // The search also asks about cells one step off the grid, so isWallAt decides what lies beyond
    // a room's edge.
    return !isWallAt(cell.room, cell.column, cell.row);
}

// The first link whose source is this cell, as the game takes it.
const RoomLink* linkFrom(const Cell& cell) {
    for (const RoomLink& link : roomLinks) {
        if (link.fromRoom == cell.room && link.fromColumn == cell.column &&
            link.fromRow == cell.row)
            return &link;
    }
    return nullptr;
}

// Every cell the player can walk onto from the start, links taken as the game takes them.
// Link sources are in the set, but the player never stands on them.
std::set<Cell> walkableFromStart() {
    std::set<Cell> seen;
    std::deque<Cell> queue;
    // Enters a cell and follows links until it reaches a cell without one, and just that last cell
    // is queued for its neighbours. If A leads to B and B to C, the set gains A, B and C but the
    // queue gains C. If B leads back to A, the second insert of A fails and the chain ends.
    auto visit = [&](Cell cell) {
        // A chain of links is followed one per frame; the set stops a loop of them.
        while (isOpen(cell) && seen.insert(cell).second) {
            const RoomLink* link = linkFrom(cell);
            if (link == nullptr) {
                queue.push_back(cell);
                return;
            }
            cell = {link->toRoom, link->toColumn, link->toRow};
            // Link values out of range are reported by checkRanges but do not stop this walk, so a
            // destination outside the castle has to be dropped before isOpen is asked about it.
            if (!isInsideRoom(cell.column, cell.row) || cell.room < 0 || cell.room >= roomCount)
                return;
        }
    };
    // The start takes the same path as any other cell: a start on a link source is sent on, and a
    // start on a wall leaves the set empty.
    visit({gameState.room, gameState.column, gameState.row});
    while (!queue.empty()) {
        const Cell at = queue.front();
        queue.pop_front();
        for (const auto& [dc, dr] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            const Cell next{at.room, at.column + dc, at.row + dr};
            // Vessels block a step from a neighbouring cell. The start cell and link destinations
            // go straight to visit and are not tested against vessels.
            if (!isVesselAt(next)) visit(next);
        }
    }
    return seen;
}

bool isStandingCell(const std::set<Cell>& reached, const Cell& cell) {
    return reached.contains(cell) && linkFrom(cell) == nullptr;
}

void checkLinks(Files& files, const std::set<Cell>& reached, Report& report) {
    for (int i = 0; i < roomLinkCount; ++i) {
        const RoomLink& link = roomLinks[i];
        const Cell from{link.fromRoom, link.fromColumn, link.fromRow};
        const Cell to{link.toRoom, link.toColumn, link.toRow};
        // Link i was row i of the file, so its index leads back to the line.
        const int line = files.links().line(i);
        // The wall test comes first because a wall cell is never in the reached set; in the other
        // order it would get the vaguer message.
        if (!isOpen(from))
            report.add(files.links(), line,
                       "source " + placeText(from.room, from.column, from.row) + " is a wall cell");
        else if (!reached.contains(from))
            report.add(files.links(), line,
                       "source " + placeText(from.room, from.column, from.row) +
                           " cannot be reached by walking from the start");
        // Tested apart from the source, so one link can produce two findings.
        if (!isOpen(to))
            report.add(files.links(), line,
                       "destination " + placeText(to.room, to.column, to.row) + " is a wall cell");
        else if (const RoomLink* next = linkFrom(to))
            report.add(files.links(), line,
                       "destination " + placeText(to.room, to.column, to.row) +
                           " is the source of line " +
                           std::to_string(files.links().line(static_cast<int>(next - roomLinks))) +
                           "; the player is sent on at once");
    }
}

void checkEvents(Files& files, const std::set<Cell>& reached, Report& report) {
    const EventTable& events = gameState.events;
    for (int i = 0; i < eventCount; ++i) {
        const Cell cell{events.eventRoom[i], events.eventColumn[i], events.eventRow[i]};
        const std::string place = placeText(cell.room, cell.column, cell.row);
        // This must precede the reach test: link sources are in the reached set, so an event on
        // one would otherwise pass although the player is moved off the cell.
        if (linkFrom(cell) != nullptr)
            report.add(files.events(), files.events().line(i),
                       "cell " + place + " is a link source; the event never fires");
        else if (!reached.contains(cell))
            report.add(files.events(), files.events().line(i),
                       "cell " + place + " cannot be reached by walking from the start");
    }
}

void checkVessels(Files& files, const std::set<Cell>& reached, Report& report) {
    for (int i = 0; i < vesselCount; ++i) {
        const Vessel& vessel = vessels[i];
        if (!vessel.active || !isInsideRoom(vessel.column, vessel.row)) continue;
        // The walk does not step onto a vessel, so its own cell says little about access. What
        // counts is one of the four neighbours where the player can stay; a link source does not
        // count, because the player is sent on from it.
        bool besideReached = false;
        for (const auto& [dc, dr] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
            besideReached |=
                isStandingCell(reached, {vessel.room, vessel.column + dc, vessel.row + dr});
        if (!besideReached)
            report.add(files.wall(vessel.room), vessel.row + 1,
                       std::string("the ") + vesselNames[i] + " at " +
                           cellText(vessel.column, vessel.row) +
                           " cannot be reached by walking from the start");
    }
}

void checkRooms(Files& files, const std::set<Cell>& reached, Report& report) {
    for (int room = 0; room < roomCount; ++room) {
        // Any reached cell counts, even a link source that sends the player straight on.
        const bool any = std::any_of(reached.begin(), reached.end(),
                                     [&](const Cell& c) { return c.room == room; });
        if (!any)
            report.add(files.wall(room), 1,
                       "room " + std::to_string(room) + " cannot be reached from the start");
    }
}

void checkMaidSetDown(Files& files, Report& report) {
    const Mob& maid = mobs[movieMob];
    for (const int column : setDownColumns) {
        const Cell cell{maid.room, column, setDownRow};
        // Each column is judged separately, in the room where the loaded mob data puts the maid,
        // so both can be reported. Walls and active vessels both block.
        if (isOpen(cell) && !isVesselAt(cell)) continue;
        report.add(files.mobs(), files.mobs().line(movieMob),
                   "the maid's scene sets Kobbel down on " +
                       placeText(cell.room, column, setDownRow) + ", which is blocked");
    }
}

// Where a route first goes wrong: it walks round after round until a round ends where an
// earlier one did (from then on it repeats), since a route that does not come back to its
// start drifts a little further each round.
std::optional<std::string> routeProblem(const Mob& mob) {
    // By heading code: down, up, right, left.
    const std::array<std::pair<int, int>, 4> steps = {{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}};
    // Pixels to cells; exact for starts on a multiple of 32.
    int column = mob.x / 32;
    int row = mob.y / 32;
    int heading = headingDown;
    if (!isOpen({mob.room, column, row}))
        return "start " + cellText(column, row) + " is a wall cell";
    // The heading belongs to the state because a command may walk without turning, so the same
    // cell with another heading can lead elsewhere. A route that returns to its start facing up is
    // walked twice: the first round changes the heading from down to up, the second ends as the
    // first did, and the insert fails. The loop must end, since a room has a limited number of
    // cells and headings and leaving it returns at once.
    std::set<std::tuple<int, int, int>> roundEnds;
    while (roundEnds.insert({column, row, heading}).second) {
        for (int entry = 0; entry < mob.routeLength; ++entry) {
            const RouteCommand command = routeCommandOf(mob.route[entry]);
            // A negative heading means the command does not turn, so the last heading stays in
            // force, even across rounds.
            if (command.heading >= 0) heading = command.heading;
            if (!command.walks) continue;
            column += steps[heading].first;
            row += steps[heading].second;
            const std::string where =
                cellText(column, row) + " (route entry " + std::to_string(entry) + ")";
            // The edge is tested before the wall, so isOpen sees only cells of the room here.
            // Vessels are not considered on routes.
            if (!isInsideRoom(column, row)) return "route leaves the room at " + where;
            if (!isOpen({mob.room, column, row})) return "route crosses a wall at " + where;
        }
    }
    return std::nullopt;
}

// Mobs go wherever their routes say, walls or not.
void checkMobRoutes(Files& files, Report& report) {
    for (int i = 0; i < mobCount; ++i) {
        // A route stops at its first problem, so a mob yields at most one finding; the next one
        // shows after that is corrected.
        if (const auto problem = routeProblem(mobs[i]))
            report.add(files.mobs(), files.mobs().line(i), *problem);
    }
}

}  // namespace

std::vector<Finding> lintLevelData() {
    Report report;
    Files files = castleFiles();
    // One incomplete file is enough to clear this. Values out of range do not affect it, so the
    // castle checks still run after such findings.
    bool complete = true;
    for (CheckedFile& file : files.all) {
        loadFile(file, report);
        complete &= file.complete;
        // A missing file has its finding already and has no values to check.
        if (!file.present) continue;
        switch (file.kind) {
            case Kind::wallGrid:
            case Kind::floorGrid:
                checkGridValues(file, report);
                break;
            case Kind::links:
                checkRanges(file, linkRanges, report);
                break;
            case Kind::events:
                checkRanges(file, eventRanges, report);
                checkEventSteps(file, report);
                break;
            case Kind::mobs:
                checkMobValues(file, report);
                break;
        }
    }
    // The castle checks need every row and cell the game reads.
    if (!complete) return report.findings;

    // The checks below read the globals filled here: gameState with the start cell and the events,
    // roomLinks, the grids, vessels and mobs. The reset comes before the loads because the event
    // table is part of gameState.
    resetGameState();
    loadRoomLinksAndEvents();
    loadRoomGrids();
    resetVessels();
    loadMobs();
    // Must follow the loads, since the walk asks for walls, links and vessels. It is computed once
    // and shared, so the four checks that take it agree on what is reachable.
    const std::set<Cell> reached = walkableFromStart();
    checkLinks(files, reached, report);
    checkEvents(files, reached, report);
    checkVessels(files, reached, report);
    checkRooms(files, reached, report);
    checkMaidSetDown(files, report);
    checkMobRoutes(files, report);
    return report.findings;
}
