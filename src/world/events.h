#pragma once
// Map events: the first time in a game the player stands on an event's cell, the
// message window opens at the event's story step. Firing disarms the event's whole
// group, so a group fires at most once per game.

#include <optional>

#include "records/message_request.h"

class CsvTable;

// Reads the event file into the table that still holds the link file; its lines take
// rows 0 onward.
void loadEvents(CsvTable& table);
// New game: the room links, then the events over the same table.
void loadRoomLinksAndEvents();
// Fires the events of the player's cell; the message of the first one that fired.
std::optional<MessageRequest> triggerEvents();
