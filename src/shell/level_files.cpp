/*
 * Lists the paths of the level files: seven wall grids, seven floor grids, then links, events and
 * mobs.
 */
#include "shell/level_files.h"

#include "platform/text.h"
#include "records/room_grids.h"
#include "world/world_texts.h"

std::vector<std::string> levelFilePaths() {
    std::vector<std::string> paths;
    // The prefix is the outer loop, so all the walls come before the first floor.
    for (const char* prefix : {mapFolderWallPrefix, mapFolderFloorPrefix}) {
        for (int room = 0; room < roomCount; ++room)
            paths.push_back(platform::contentFilePath(prefix + std::to_string(room) + ".csv"));
    }
    paths.push_back(platform::contentFilePath(roomLinksFile));
    paths.push_back(platform::contentFilePath(eventsFile));
    paths.push_back(platform::contentFilePath("mobs.csv"));
    return paths;
}
