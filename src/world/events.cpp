/*
 * Fills the event table from the level files and, when asked, fires the armed events that match
 * the player's room, column and row in gameState.
 */
#include "world/events.h"

#include "records/csv_table.h"
#include "records/game_state.h"
#include "records/level_files.h"
#include "world/room_links.h"

void loadEvents(CsvTable& table) {
    table.load(eventsFile, ",");
    EventTable& events = gameState.events;
    for (int j = 0; j < eventCount; ++j) {
        events.eventRoom[j] = table.cellAsInt(j, 0);
        events.eventColumn[j] = table.cellAsInt(j, 1);
        events.eventRow[j] = table.cellAsInt(j, 2);
        events.eventStep[j] = table.cellAsInt(j, 3);
        events.eventWindowY[j] = table.cellAsInt(j, 4);
        events.eventGroup[j] = table.cellAsInt(j, 5);
        // Loading arms every row again, which is what lets events fire anew in the next game.
        events.eventActive[j] = true;
    }
}

void loadRoomLinksAndEvents() {
    // KEPT-ODDITY: events are read over the links' rows; a short event file reads links.
    CsvTable table;
    loadRoomLinks(table);
    loadEvents(table);
}

std::optional<MessageRequest> triggerEvents() {
    std::optional<MessageRequest> message;
    EventTable& events = gameState.events;
    for (int i = 0; i < eventCount; ++i) {
        if (!events.eventActive[i] || events.eventRoom[i] != gameState.room ||
            events.eventColumn[i] != gameState.column || events.eventRow[i] != gameState.row)
            continue;
        events.eventActive[i] = false;
        // Only the first match supplies the message; a second event on the cell from another group
        // is disarmed too, but its step is dropped.
        if (!message) message = MessageRequest{events.eventStep[i], events.eventWindowY[i]};
        for (int j = 0; j < eventCount; ++j) {
            // This reaches later rows as well, which the outer loop then skips.
            if (events.eventGroup[j] == events.eventGroup[i]) events.eventActive[j] = false;
        }
    }
    return message;
}
