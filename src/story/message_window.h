#pragma once
// The three-line message window: it grows from nothing, shows the lines the story
// script puts into it, and shrinks away at a closing step.

#include <cstdint>
#include <optional>

#include "records/message_request.h"

struct MessageWindow {
    std::int32_t state = 0;  // 0 closed, 1 opening, 2 shown, 3 closing
    std::int32_t step = 0;   // the current story step
    float halfWidth = 0;
    float halfHeight = 0;
    std::int32_t centreY = 0;
    int font = -1;
    const char* lines[3] = {"", "", ""};
    std::int32_t speedDivisor = 15;
};

// The message font: the face the text table names, at size 20, thickness 7 (bold) and
// type 3 (anti-aliased, with an outline).
inline constexpr int messageFontSize = 20;
inline constexpr int messageFontThickness = 7;
inline constexpr int messageFontType = 3;

inline constexpr std::int32_t messageClosed = 0;
inline constexpr std::int32_t messageOpening = 1;
inline constexpr std::int32_t messageShown = 2;
inline constexpr std::int32_t messageClosing = 3;

extern MessageWindow messageWindow;

void setUpMessageFont();
// Opens the window at a step unless it is already open (or opening or closing).
void openMessage(std::int32_t firstStep, std::int32_t centreY);
void openMessage(const std::optional<MessageRequest>& request);
void growMessageWindow();
void closeMessage();
void shrinkMessageWindow();
void drawMessageWindow();
// Program start: closed, with no font.
void resetMessageWindowGlobals();
