/*
 * Works out window and picture rectangles in whole pixels from the back buffer's fixed shape, and
 * tracks which Enter keys must stay hidden from the game. The sizing functions keep no state; the
 * integer paths share one scale helper. WindowKeys does carry state: take() must see releases as
 * well as presses, because hide() goes by the held flags it leaves.
 */
#include "platform/rules/display.h"

#include <algorithm>

namespace platform {
namespace {

// Room for the title bar and borders of a typical desktop's window frame.
constexpr int frameAllowanceWidth = 16;
constexpr int frameAllowanceHeight = 64;

int wholeMultipleThatFits(Size area) {
    return std::min(area.width / backBufferWidth, area.height / backBufferHeight);
}

}  // namespace

const char* scaleModeName(ScaleMode mode) {
    return mode == ScaleMode::smooth ? "smooth" : "integer";
}

std::optional<ScaleMode> scaleModeNamed(std::string_view name) {
    for (const ScaleMode mode : {ScaleMode::integer, ScaleMode::smooth}) {
        if (name == scaleModeName(mode)) return mode;
    }
    return std::nullopt;
}

Size firstWindowSize(Size usableArea) {
    // A usable area of 1920 x 1040 leaves 1904 x 976, which holds 2 across and 2 down, so the
    // window is 1280 x 960.
    const int scale =
        std::max(1, wholeMultipleThatFits({usableArea.width - frameAllowanceWidth,
                                           usableArea.height - frameAllowanceHeight}));
    return {backBufferWidth * scale, backBufferHeight * scale};
}

Rect pictureRect(Size output, ScaleMode mode) {
    Size picture;
    if (mode == ScaleMode::integer && wholeMultipleThatFits(output) >= 1) {
        const int scale = wholeMultipleThatFits(output);
        picture = {backBufferWidth * scale, backBufferHeight * scale};
    } else if (static_cast<long long>(output.width) * backBufferHeight <=
               static_cast<long long>(output.height) * backBufferWidth) {
        // Narrower than 4:3: full width, bars above and below.
        picture = {output.width, static_cast<int>(static_cast<long long>(output.width) *
                                                  backBufferHeight / backBufferWidth)};
    } else {
        picture = {static_cast<int>(static_cast<long long>(output.height) * backBufferWidth /
                                    backBufferHeight),
                   output.height};
    }
    // Rounding down can reach 0 in a tiny output: 1 x 1 gives a height of 480 / 640 = 0.
    picture.width = std::max(picture.width, 1);
    picture.height = std::max(picture.height, 1);
    return {(output.width - picture.width) / 2, (output.height - picture.height) / 2, picture.width,
            picture.height};
}

int smoothPrescale(Size picture) {
    // Rounds up: a picture 1440 wide gives (1440 + 639) / 640 = 3.
    const int across = (picture.width + backBufferWidth - 1) / backBufferWidth;
    const int down = (picture.height + backBufferHeight - 1) / backBufferHeight;
    return std::max(1, std::max(across, down));
}

namespace {
constexpr int keyF11 = 0x57;
constexpr int keyEnter = 0x1C;
constexpr int keyKeypadEnter = 0x9C;
}  // namespace

bool WindowKeys::take(bool pressed, int scanCode, bool altDown, bool repeat) {
    const bool enter = scanCode == keyEnter || scanCode == keyKeypadEnter;
    // For a key that is no Enter this names the keypad's flag, but nothing is written through it
    // then.
    bool& held = scanCode == keyEnter ? enterHeld : keypadEnterHeld;
    if (!pressed) {
        if (enter) held = false;
        return false;
    }
    if (scanCode == keyF11) return !repeat;
    if (!enter || !altDown) return false;
    // Set on a repeat too, so an Enter already down when Alt joins it is hidden without switching.
    held = true;
    return !repeat;
}

void WindowKeys::hide(std::uint8_t keys[256]) const {
    keys[keyF11] = 0;
    if (enterHeld) keys[keyEnter] = 0;
    if (keypadEnterHeld) keys[keyKeypadEnter] = 0;
}

}  // namespace platform
