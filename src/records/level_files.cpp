/*
 * Builds the list of level files, with grid names made from a prefix, the room number and ".csv".
 */
#include "records/level_files.h"

std::string gridFileName(LevelFileKind kind, int room) {
    // Every kind other than wallGrid gets the floor prefix, so pass only the two grid kinds.
    const char* prefix = kind == LevelFileKind::wallGrid ? wallGridPrefix : floorGridPrefix;
    return prefix + std::to_string(room) + ".csv";
}

const std::array<LevelFile, levelFileCount>& levelFiles() {
    // Built once, on the first call; later calls return the same array.
    static const std::array<LevelFile, levelFileCount> files = [] {
        std::array<LevelFile, levelFileCount> all;
        int i = 0;
        for (const LevelFileKind kind : {LevelFileKind::wallGrid, LevelFileKind::floorGrid}) {
            for (int room = 0; room < roomCount; ++room)
                all[i++] = {kind, room, gridFileName(kind, room)};
        }
        // The loops have filled 2 * 7 = 14 entries, so these take indexes 14 to 16.
        all[i++] = {LevelFileKind::links, 0, roomLinksFile};
        all[i++] = {LevelFileKind::events, 0, eventsFile};
        all[i++] = {LevelFileKind::mobs, 0, mobsFile};
        return all;
    }();
    return files;
}
