/*
 * Holds the table of links and moves the player by rewriting room, column and row in gameState
 * when they equal a link's source.
 */
#include "world/room_links.h"

#include <cstring>

#include "records/csv_table.h"
#include "records/game_state.h"
#include "records/level_files.h"
#include "records/room_grids.h"

RoomLink roomLinks[roomLinkCount];

void loadRoomLinks(CsvTable& table) {
    table.load(roomLinksFile, ",");
    for (int i = 0; i < roomLinkCount; ++i) {
        RoomLink& link = roomLinks[i];
        link.fromRoom = table.cellAsInt(i, 0);
        link.fromColumn = table.cellAsInt(i, 1);
        link.fromRow = table.cellAsInt(i, 2);
        link.toRoom = table.cellAsInt(i, 3);
        link.toColumn = table.cellAsInt(i, 4);
        link.toRow = table.cellAsInt(i, 5);
    }
}

bool checkRoomLinks() {
    for (const RoomLink& link : roomLinks) {
        // The first row with a matching source decides the call, so a later row with the same
        // source is never reached.
        if (link.fromRoom != gameState.room || link.fromColumn != gameState.column ||
            link.fromRow != gameState.row)
            continue;
        // FIXED-FAULT: a link to a place outside the castle is not taken.
        if (link.toRoom < 0 || link.toRoom >= roomCount || !isInsideRoom(link.toColumn, link.toRow))
            return false;
        // The call ends after one move: a link that starts at the destination waits for another
        // call.
        gameState.room = link.toRoom;
        gameState.column = link.toColumn;
        gameState.row = link.toRow;
        return true;
    }
    return false;
}

void resetRoomLinkGlobals() { std::memset(roomLinks, 0, sizeof roomLinks); }
