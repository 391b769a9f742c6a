#include "mobs/mob_loading.h"

#include <algorithm>

#include "platform/platform.h"
#include "records/csv_table.h"

int mobSheets[mobKindCount][mobSheetCells] = {
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
};
int sightImage = -1;
int alertImage = -1;
int queryImage = -1;

namespace {

// Far beyond any room, and far enough from the 32-bit limits that the drawing's
// pixel sums cannot overflow.
constexpr std::int32_t pixelLimit = 1 << 24;

void reloadImages() {
    // Every new game loads the images again; the previous game's are released first,
    // so that many new games do not pile up images.
    for (auto& sheet : mobSheets) {
        for (int& handle : sheet) platform::releaseImage(handle);
    }
    for (int* image : {&sightImage, &alertImage, &queryImage}) platform::releaseImage(*image);
    platform::loadImageGrid("Image/heishi.png", 16, 4, 4, 32, 64, mobSheets[0]);
    platform::loadImageGrid("Image/meido.png", 16, 4, 4, 32, 64, mobSheets[1]);
    platform::loadImageGrid("Image/meido2.png", 16, 4, 4, 32, 64, mobSheets[2]);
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
    table.load("mobs.csv", ",");
    for (int i = 0; i < mobCount; ++i) {
        Mob& mob = mobs[i];
        resetMob(mob);
        mob.room = table.cellAsInt(i, 0);
        mob.x = std::clamp(table.cellAsInt(i, 1), -pixelLimit, pixelLimit);
        mob.y = std::clamp(table.cellAsInt(i, 2), -pixelLimit, pixelLimit);
        // A negative speed would count the wait counter up until it overflows.
        mob.speed = std::max(table.cellAsInt(i, 3), 0);
        mob.animRate = table.cellAsInt(i, 5);
        mob.kind = table.cellAsInt(i, 4);
        mob.active = true;
        mob.routeLength = std::min(table.cellAsInt(i, 6), routeCapacity);
        for (int j = 0; j < routeCapacity; ++j) mob.route[j] = table.cellAsInt(i, j + 7);
    }
}
