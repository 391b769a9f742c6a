#include "mobs/mob_drawing.h"

#include "mobs/mob_loading.h"
#include "mobs/mob_motion.h"
#include "platform/platform.h"
#include "records/game_state.h"

namespace {

constexpr std::int32_t foundMessageStep = 50;
constexpr std::int32_t foundMessageCentreY = 300;

// Corners of the cone relative to the mob's square (X, Y), in the order top-left,
// top-right, bottom-right, bottom-left of the sight image; [kind][heading].
struct Cone {
    int points[8];
};
constexpr Cone cones[mobKindCount][4] = {
    {
        {{11, 16, 21, 16, 46, 128, -14, 128}},
        {{11, 16, 21, 16, 46, -96, -14, -96}},
        {{16, 11, 128, -14, 128, 46, 16, 21}},
        {{16, 11, -96, -14, -96, 46, 16, 21}},
    },
    {
        {{16, -14, 90, 16, 16, 90, -58, 16}},
        {{16, 46, 90, 16, 16, -58, -58, 16}},
        {{-14, 16, 16, 90, 90, 16, 16, -58}},
        {{46, 16, 16, 90, -58, 16, 16, -58}},
    },
    {
        {{16, -14, 90, 64, 16, 160, -58, 64}},
        {{16, 46, 90, -32, 16, -128, -58, -32}},
        {{-14, 16, 64, 90, 160, 16, 64, -58}},
        {{46, 16, -32, 90, -128, 16, -32, -58}},
    },
};

void drawMob(Mob& mob) {
    const int x = mob.viewX + mobCameraX;
    const int y = mob.viewY + mobCameraY;
    // FIXED-FAULT: a kind or heading beyond the tables draws no sprite and no cone.
    const bool knownKind = mob.kind >= 0 && mob.kind < mobKindCount;
    const bool knownHeading = mob.heading >= 0 && mob.heading < 4;
    if (knownKind && knownHeading) {
        const int* p = cones[mob.kind][mob.heading].points;
        platform::drawImageOnQuad(x + p[0], y + p[1], x + p[2], y + p[3], x + p[4], y + p[5],
                                  x + p[6], y + p[7], sightImage);
    }
    const int cell = mob.animFrame * 4 + mob.heading;
    if (knownKind && cell >= 0 && cell < mobSheetCells)
        platform::drawImageAboutPivot(x + 16, y + 16, 16, 48, mobSheets[mob.kind][cell]);
    if (mob.noticed) {
        platform::drawImageCentred(x + 16, y - 48, queryImage);
    } else if (mob.found >= 1) {
        platform::drawImageCentred(x + 16, y - 48, alertImage);
    }
}

}  // namespace

void drawMobs() {
    for (Mob& mob : mobs) {
        if (!mob.active) continue;
        if (mob.room != gameState.room)
            // KEPT-ODDITY: the draw pass makes mobs outside the player's room forget a find.
            mob.found = 0;
        else
            drawMob(mob);
    }
}

std::optional<MessageRequest> foundMessage() {
    for (const Mob& mob : mobs) {
        // The same mobs that show the alert mark above.
        if (mob.active && mob.room == gameState.room && !mob.noticed && mob.found >= 1)
            return MessageRequest{foundMessageStep, foundMessageCentreY};
    }
    return std::nullopt;
}
