#include "mobs/mob_loading.h"

#include <algorithm>
#include <iterator>

#include "platform/platform.h"
#include "records/csv_table.h"
#include "records/level_files.h"

int mobSheets[mobKindCount][mobSheetCells] = {
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
};
int sightImage = -1;
int alertImage = -1;
int queryImage = -1;

namespace {

// FIXED-FAULT: start pixels are held within 2^24, so the drawing sums cannot overflow.
// (Far beyond any room.)
constexpr std::int32_t pixelLimit = 1 << 24;

void reloadImages() {
    // FIXED-FAULT: each new game releases the previous game's mob images before loading.
    for (auto& sheet : mobSheets) {
        for (int& handle : sheet) platform::releaseImage(handle);
    }
    for (int* image : {&sightImage, &alertImage, &queryImage}) platform::releaseImage(*image);
    platform::loadImageGrid("Image/heishi.png", 16, 4, 4, 32, 64, mobSheets[mobSoldier]);
    platform::loadImageGrid("Image/meido.png", 16, 4, 4, 32, 64, mobSheets[mobMaid]);
    platform::loadImageGrid("Image/meido2.png", 16, 4, 4, 32, 64, mobSheets[mobSecondMaid]);
    sightImage = platform::loadImage("Image/view.png");
    alertImage = platform::loadImage("Image/bikkuri.png");
    queryImage = platform::loadImage("Image/question.bmp");
}

}  // namespace

void resetMob(Mob& mob) {
    mob.animTick = 0;
    mob.animFrame = 0;
    mob.offsetX = 0;
    mob.offsetY = 0;
    mob.heading = headingDown;
    mob.routeIndex = 0;
    mob.found = 0;
    mob.ready = true;
    mob.stepRemaining = 150.0f;
    mob.waitCounter = 150;
}

void loadMobs() {
    reloadImages();
    CsvTable table;
    table.load(mobsFile, ",");
    for (int i = 0; i < mobCount; ++i) {
        Mob& mob = mobs[i];
        resetMob(mob);
        mob.room = table.cellAsInt(i, 0);
        mob.x = std::clamp(table.cellAsInt(i, 1), -pixelLimit, pixelLimit);
        mob.y = std::clamp(table.cellAsInt(i, 2), -pixelLimit, pixelLimit);
        // FIXED-FAULT: a negative speed counts as 0.
        // A negative speed would count the wait counter up until it overflows.
        mob.speed = std::max(table.cellAsInt(i, 3), 0);
        mob.animRate = table.cellAsInt(i, 5);
        mob.kind = table.cellAsInt(i, 4);
        mob.active = true;
        // FIXED-FAULT: a route length beyond the 28 entries is cut to 28.
        mob.routeLength = std::min(table.cellAsInt(i, 6), routeCapacity);
        for (int j = 0; j < routeCapacity; ++j)
            mob.route[j] = table.cellAsInt(i, mobRouteColumn + j);
    }
}

void resetMobImageGlobals() {
    for (auto& sheet : mobSheets) std::fill(std::begin(sheet), std::end(sheet), -1);
    sightImage = alertImage = queryImage = -1;
}
