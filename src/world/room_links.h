#pragma once
// One-way links between rooms: standing on a link's source cell moves the player to
// its destination at once. A passage used both ways takes two links.

#include <cstdint>

class CsvTable;

inline constexpr int roomLinkCount = 18;

struct RoomLink {
    std::int32_t fromRoom;
    std::int32_t fromColumn;
    std::int32_t fromRow;
    std::int32_t toRoom;
    std::int32_t toColumn;
    std::int32_t toRow;
};

extern RoomLink roomLinks[roomLinkCount];

void loadRoomLinks(CsvTable& table);
// Moves the player along the link of its cell; true when it was moved.
bool checkRoomLinks();
// Program start: every link 0.
void resetRoomLinkGlobals();
