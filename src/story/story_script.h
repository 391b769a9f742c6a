#pragma once
// The fixed story: 52 numbered steps, each of which fills the message window's three
// lines, closes the window, or does nothing. Z turns the pages.

#include <cstdint>

enum class StoryEntryKind { none, text, closing, closingNewGame };

struct StoryEntry {
    StoryEntryKind kind = StoryEntryKind::none;
    const char* lines[3] = {"", "", ""};
};

inline constexpr int storyStepCount = 52;
extern const StoryEntry storyScript[storyStepCount];

// Runs the message window for one frame of play; true while the world must stand still.
bool updateStory();
