// Faults found by fuzzing and by reading the code for what damaged content can reach,
// each shown the way a player meets it: an event on the start cell with a value at the
// edge of 32 bits, through the real main loop on the headless back-end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "story/message_window.h"
#include "support/fixture.h"

namespace {

// An event's message opens on frame 2; Z on frame 1 starts play.
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();

// Runs until the message window is shown; false if it never is.
bool runUntilShown(TraceSession& session) {
    for (int frame = 0; frame < 60; ++frame) {
        if (!session.runFrame()) return false;
        if (messageWindow.state == messageShown) return true;
    }
    return false;
}

}  // namespace

// A window centre far off the screen keeps the whole window there: its corners are
// worked out in float, and a centre near the 32-bit limit would not convert back
// (undefined behaviour; in practice corners wrapped round onto the other side).
TEST(MalformedFindings, EventWindowCentreAtTheLimitStaysOffScreen) {
    for (const std::int32_t centreY : {int32Max, int32Min}) {
        SCOPED_TRACE(centreY);
        ContentFixture content;
        content.setEvents({{0, 3, 3, 0, centreY, 0}});
        auto session = content.start("1 1 z\n");
        ASSERT_TRUE(runUntilShown(*session));
        ASSERT_TRUE(session->runFrame());
        EXPECT_EQ(messageWindow.centreY, centreY);
        int windowDraws = 0;
        for (const platform::DrawOp& op : session->draws()) {
            const bool fill = op.kind == platform::DrawOp::Kind::fill;
            if (!fill && op.kind != platform::DrawOp::Kind::text) continue;
            ++windowDraws;
            const int top = fill ? std::min(op.y, op.y2) : op.y;
            const int bottom = fill ? std::max(op.y, op.y2) : op.y + 20;
            if (centreY > 0)
                EXPECT_GT(top, 480);
            else
                EXPECT_LT(bottom, 0);
        }
        EXPECT_EQ(windowDraws, 6);  // three rectangles and three lines
    }
}
