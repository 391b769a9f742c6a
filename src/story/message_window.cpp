#include "story/message_window.h"

#include <algorithm>

#include "platform/platform.h"
#include "story/story_texts.h"

MessageWindow messageWindow;

namespace {
constexpr float centreX = 320;
constexpr float fullHalfWidth = 300;
constexpr float fullHalfHeight = 50;

// FIXED-FAULT: a window centred near the 32-bit limits stays off screen instead of overflowing.
// Truncates a coordinate worked out in float; an overflowing conversion would be
// undefined and wrap onto the other side.
int toPixel(float value) {
    constexpr float limit = 2147483520.0f;  // the largest float below 2^31
    return static_cast<int>(std::clamp(value, -limit, limit));
}
}  // namespace

void setUpMessageFont() {
    // FIXED-FAULT: each new game releases the previous game's message font.
    platform::releaseFont(messageWindow.font);
    messageWindow.font = platform::createFont(messageFontFace, messageFontSize, messageFontThickness,
                                              messageFontType);
    messageWindow.halfWidth = 0;
    messageWindow.halfHeight = 0;
    messageWindow.speedDivisor = 15;
}

void openMessage(std::int32_t firstStep, std::int32_t centreY) {
    if (messageWindow.state != messageClosed) return;
    messageWindow.step = firstStep;
    messageWindow.state = messageOpening;
    messageWindow.centreY = centreY;
}

void openMessage(const std::optional<MessageRequest>& request) {
    if (request) openMessage(request->step, request->centreY);
}

void growMessageWindow() {
    // KEPT-ODDITY: the window grows by whole-number steps (20 and 3), so it overshoots 50 to 51.
    // The quotients are taken before the conversion to float: 3, not 3.33.
    if (messageWindow.halfWidth < fullHalfWidth)
        messageWindow.halfWidth += static_cast<float>(300 / messageWindow.speedDivisor);
    if (messageWindow.halfHeight < fullHalfHeight)
        messageWindow.halfHeight += static_cast<float>(50 / messageWindow.speedDivisor);
    if (messageWindow.halfWidth >= fullHalfWidth && messageWindow.halfHeight >= fullHalfHeight)
        messageWindow.state = messageShown;
}

void closeMessage() {
    for (const char*& line : messageWindow.lines) line = "";
    messageWindow.state = messageClosing;
}

void shrinkMessageWindow() {
    if (messageWindow.halfWidth > 0)
        messageWindow.halfWidth -= static_cast<float>(300 / messageWindow.speedDivisor);
    if (messageWindow.halfHeight > 0)
        messageWindow.halfHeight -= static_cast<float>(50 / messageWindow.speedDivisor);
    if (messageWindow.halfWidth <= 0 && messageWindow.halfHeight <= 0) {
        messageWindow.halfWidth = 0;
        messageWindow.halfHeight = 0;
        messageWindow.state = messageClosed;
    }
}

void drawMessageWindow() {
    if (messageWindow.state == messageClosed) return;
    const float hw = messageWindow.halfWidth;
    const float hh = messageWindow.halfHeight;
    const auto cy = static_cast<float>(messageWindow.centreY);
    // Each corner is worked out in float and truncated toward zero.
    const auto fillInset = [&](float inset, platform::Colour colour) {
        platform::fillRect(toPixel(centreX - hw + inset), toPixel(cy - hh + inset),
                           toPixel(centreX + hw - inset), toPixel(cy + hh - inset), colour);
    };
    fillInset(0, platform::makeColour(55, 55, 55));
    fillInset(1, platform::makeColour(222, 222, 222));
    fillInset(6, platform::makeColour(1, 1, 1));
    if (messageWindow.state != messageShown) return;
    const int lineGreys[3] = {250, 210, 170};
    for (int i = 0; i < 3; ++i) {
        const int grey = lineGreys[i];
        platform::drawTextWithFont(30, toPixel(cy - hh + static_cast<float>(15 + 25 * i)),
                                   messageWindow.lines[i], platform::makeColour(grey, grey, grey),
                                   messageWindow.font);
    }
}

void resetMessageWindowGlobals() { messageWindow = MessageWindow{}; }
