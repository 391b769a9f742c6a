// kobbel-map CONTENT OUT.png [--room N]: a picture of the castle (or one room) drawn by
// the game's own drawing code: floor, walls and vessels; each mob at its start with its
// route traced, its sight area shaded and its sight cone; link cells framed with the
// destination room, event cells with their story step.
// Exit status 0; 1 when the level data cannot be read; 2 for a bad command line.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "mobs/mob_drawing.h"
#include "mobs/mob_motion.h"
#include "mobs/sight.h"
#include "platform/platform.h"
#include "platform/sdl/backend.h"
#include "player/vessels.h"
#include "records/game_state.h"
#include "records/mob.h"
#include "records/room_grids.h"
#include "records/screen.h"
#include "session/trace_lines.h"
#include "tiled_project.h"
#include "world/room_links.h"
#include "world/rooms.h"

namespace {

constexpr int cell = cellPixels;
constexpr int roomWidth = roomColumns * cell;
constexpr int roomHeight = roomRows * cell;
constexpr int sheetColumns = 4;
constexpr int gap = 32;    // between rooms on the sheet
constexpr int label = 24;  // room name above each room
// Where the game draws cell (0, 0) with the player standing on it.
constexpr int originX = anchorX;
constexpr int originY = anchorY;

platform::Colour colour(int red, int green, int blue) {
    return platform::makeColour(red, green, blue);
}

// A frame of two-pixel lines inside a cell.
void frameCell(int x, int y, platform::Colour ink) {
    platform::fillRect(x, y, x + cell, y + 2, ink);
    platform::fillRect(x, y + cell - 2, x + cell, y + cell, ink);
    platform::fillRect(x, y, x + 2, y + cell, ink);
    platform::fillRect(x + cell - 2, y, x + cell, y + cell, ink);
}

void labelCell(int x, int y, const std::string& text, platform::Colour ink) {
    const int width = 8 * static_cast<int>(text.size()) + 2;
    platform::fillRect(x + 2, y + 2, x + 2 + width, y + 18, colour(0, 0, 0));
    platform::drawText(x + 3, y + 2, text.c_str(), ink);
}

// Every fourth pixel in both directions: a shade that leaves the room readable under it.
void shadeCell(int x, int y, platform::Colour ink) {
    for (int dy = 0; dy < cell; dy += 4) {
        for (int dx = (dy / 4) % 2 * 2; dx < cell; dx += 4)
            platform::fillRect(x + dx, y + dy, x + dx + 2, y + dy + 2, ink);
    }
}

void traceRoute(const Mob& mob, platform::Colour ink) {
    const auto path = tiled::routePath(mob);
    for (size_t i = 1; i < path.size(); ++i) {
        const int x1 = originX + path[i - 1].first + cell / 2;
        const int y1 = originY + path[i - 1].second + cell / 2;
        const int x2 = originX + path[i].first + cell / 2;
        const int y2 = originY + path[i].second + cell / 2;
        platform::fillRect(std::min(x1, x2) - 2, std::min(y1, y2) - 2, std::max(x1, x2) + 2,
                           std::max(y1, y2) + 2, ink);
    }
}

// The draws of one room as the game would draw it with the player on cell (0, 0).
std::vector<platform::DrawOp> drawRoomPicture(platform::HeadlessBackend& headless, int room) {
    static const int mobInks[][3] = {{255, 80, 80}, {80, 160, 255}, {255, 120, 220}};
    headless.takeDraws();
    gameState.room = room;
    gameState.column = 0;
    gameState.row = 0;
    gameState.offsetX = 0;
    gameState.offsetY = 0;
    drawRoom(room);
    drawVessels();
    mobCameraX = -cell / 2;
    mobCameraY = -cell / 2;
    for (Mob& mob : mobs) {
        if (!mob.active || mob.room != room) continue;
        placeMob(mob);
        const int* rgb = mobInks[std::clamp(mob.kind, 0, 2)];
        const SightArea area = sightAreaOf(mob.kind, mob.heading);
        shadeCell(originX + mob.x, originY + mob.y, colour(rgb[0], rgb[1], rgb[2]));
        for (int i = 0; i < area.count; ++i)
            shadeCell(originX + mob.x + area.cells[i].dx * cell,
                      originY + mob.y + area.cells[i].dy * cell, colour(rgb[0], rgb[1], rgb[2]));
        traceRoute(mob, colour(rgb[0], rgb[1], rgb[2]));
    }
    drawMobs();
    for (const RoomLink& link : roomLinks) {
        if (link.fromRoom != room) continue;
        const int x = originX + link.fromColumn * cell, y = originY + link.fromRow * cell;
        frameCell(x, y, colour(0, 255, 255));
        labelCell(x, y, ">" + std::to_string(link.toRoom), colour(0, 255, 255));
    }
    const EventTable& events = gameState.events;
    for (int i = 0; i < eventCount; ++i) {
        if (events.eventRoom[i] != room) continue;
        const int x = originX + events.eventColumn[i] * cell;
        const int y = originY + events.eventRow[i] * cell;
        frameCell(x, y, colour(255, 230, 0));
        labelCell(x, y + 14, std::to_string(events.eventStep[i]), colour(255, 230, 0));
    }
    return headless.takeDraws();
}

void moveDraws(std::vector<platform::DrawOp>& draws, int dx, int dy) {
    for (platform::DrawOp& op : draws) {
        op.x += dx;
        op.y += dy;
        op.x2 += dx;
        op.y2 += dy;
        for (size_t i = 0; i < op.points.size(); i += 2) {
            op.points[i] += dx;
            op.points[i + 1] += dy;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int onlyRoom = -1;
    if (args.size() == 4 && args[2] == "--room" && args[3].size() == 1 && args[3][0] >= '0' &&
        args[3][0] < '0' + roomCount) {
        onlyRoom = args[3][0] - '0';
        args.resize(2);
    }
    constexpr const char* usage =
        "Usage: kobbel-map CONTENT OUT.png [--room 0..6]\n"
        "Draws the castle of the content folder CONTENT (or one room) with the game's own\n"
        "drawing code into OUT.png: floor, walls and vessels; each mob at its start with its\n"
        "route, its sight area and its sight cone; link cells and event cells framed.\n"
        "Exit status: 0 drawn; 1 the level data cannot be read; 2 bad command line.\n"
        "\n"
        "  -h, --help     show this help and exit\n"
        "  -V, --version  show the version and exit\n";
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (args.size() == 1 && (args[0] == "--version" || args[0] == "-V")) {
        std::printf("kobbel-map %s\n", KOBBEL_VERSION);
        return 0;
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "kobbel-map: bad command line\n%s", usage);
        return 2;
    }
    // The picture needs the level data whole, as the export does.
    std::vector<tiled::Problem> problems;
    if (!tiled::readLevelFiles(args[0], problems)) {
        for (const tiled::Problem& problem : problems)
            std::fprintf(stderr, "%s: %s\n", problem.file.c_str(), problem.message.c_str());
        return 1;
    }
    const std::string out = std::filesystem::absolute(args[1]).string();
    // The first frame of a new game loads the rooms, the vessels and the mobs.
    TraceSession session(args[0], {});
    session.runFrame();

    std::vector<platform::DrawOp> sheet;
    int width = roomWidth, height = roomHeight;
    if (onlyRoom >= 0) {
        sheet = drawRoomPicture(session.backend(), onlyRoom);
        moveDraws(sheet, -originX, -originY);
    } else {
        const int sheetRows = (roomCount + sheetColumns - 1) / sheetColumns;
        width = sheetColumns * roomWidth + (sheetColumns + 1) * gap;
        height = sheetRows * (roomHeight + label) + (sheetRows + 1) * gap;
        session.backend().takeDraws();
        platform::fillRect(0, 0, width, height, colour(40, 40, 48));
        sheet = session.backend().takeDraws();
        for (int room = 0; room < roomCount; ++room) {
            const int left = gap + room % sheetColumns * (roomWidth + gap);
            const int top = gap + room / sheetColumns * (roomHeight + label + gap);
            platform::drawText(left, top, ("room " + std::to_string(room)).c_str(),
                               colour(230, 230, 230));
            auto draws = session.backend().takeDraws();
            auto picture = drawRoomPicture(session.backend(), room);
            moveDraws(picture, left - originX, top + label - originY);
            draws.insert(draws.end(), picture.begin(), picture.end());
            sheet.insert(sheet.end(), draws.begin(), draws.end());
        }
    }
    std::string error;
    if (!platform::renderDrawsToPng(sheet, out, error, width, height)) {
        std::fprintf(stderr, "kobbel-map: %s\n", error.c_str());
        return 2;
    }
    return 0;
}
