#pragma once
// The fixed story: 52 numbered steps, each of which fills the message window's three
// lines, closes the window, or does nothing. Z turns the pages.

#include <cstdint>

#include "story/language.h"

enum class StoryEntryKind { none, text, closing, closingNewGame };

struct StoryEntry {
    StoryEntryKind kind = StoryEntryKind::none;
    const char* lines[3] = {"", "", ""};  // Japanese, the game's own
    const char* englishLines[3] = {"", "", ""};

    const char* const* linesIn(Language language) const {
        return language == Language::english ? englishLines : lines;
    }
};

inline constexpr int storyStepCount = 52;
extern const StoryEntry storyScript[storyStepCount];

enum class StoryOutcome {
    worldMoves,  // no message: the world runs this frame
    worldHeld,   // a message is growing, shown or shrinking: the world stands still
    newGame,     // the last page was turned: the world stands still, a new game follows
};

// Runs the message window for one frame of play.
StoryOutcome updateStory();
