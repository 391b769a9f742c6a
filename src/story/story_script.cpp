/*
 * Plays the story from a table indexed by step number, through a state machine that advances once
 * per call. updateStory acts on the message window's state: an opening or closing window is only
 * resized, while a shown one first lets Z advance the step and then has applyStoryEntry carry out
 * that step's entry. Step and state both live in messageWindow, where openMessage sets them. An
 * entry's position is its step number, so inserting or removing one renumbers all the steps after
 * it.
 */
#include "story/story_script.h"

#include "records/key_hold.h"
#include "story/message_window.h"
#include "story/story_texts.h"
#include "story/story_texts_en.h"

namespace en = english;

// Runs of text steps each end at a closing step; the steps in between have no entry.
// Each text step holds its Japanese lines, then the same lines in English.
// clang-format off
const StoryEntry storyScript[storyStepCount] = {
    /*  0 */ {StoryEntryKind::text, {storyStep00_1, storyStep00_2, storyStep00_3},
                                   {en::storyStep00_1, en::storyStep00_2, en::storyStep00_3}},
    /*  1 */ {StoryEntryKind::text, {storyStep01_1, storyStep01_2, ""},
                                   {en::storyStep01_1, en::storyStep01_2, ""}},
    /*  2 */ {StoryEntryKind::text, {storyStep02_1, storyStep02_2, ""},
                                   {en::storyStep02_1, en::storyStep02_2, ""}},
    /*  3 */ {StoryEntryKind::text, {storyStep03_1, storyStep03_2, ""},
                                   {en::storyStep03_1, en::storyStep03_2, ""}},
    /*  4 */ {StoryEntryKind::text, {storyStep04_1, "", ""},
                                   {en::storyStep04_1, "", ""}},
    /*  5 */ {StoryEntryKind::text, {storyStep05_1, storyStep05_2, ""},
                                   {en::storyStep05_1, en::storyStep05_2, ""}},
    /*  6 */ {StoryEntryKind::text, {storyStep06_1, storyStep06_2, ""},
                                   {en::storyStep06_1, en::storyStep06_2, ""}},
    /*  7 */ {StoryEntryKind::closing},
    /*  8 */ {StoryEntryKind::text, {storyStep08_1, "", ""},
                                   {en::storyStep08_1, "", ""}},
    /*  9 */ {StoryEntryKind::text, {storyStep09_1, "", ""},
                                   {en::storyStep09_1, "", ""}},
    /* 10 */ {StoryEntryKind::text, {storyStep10_1, "", ""},
                                   {en::storyStep10_1, "", ""}},
    /* 11 */ {StoryEntryKind::text, {storyStep11_1, storyStep11_2, ""},
                                   {en::storyStep11_1, en::storyStep11_2, ""}},
    /* 12 */ {StoryEntryKind::text, {storyStep12_1, "", ""},
                                   {en::storyStep12_1, "", ""}},
    /* 13 */ {StoryEntryKind::closing},
    /* 14 */ {StoryEntryKind::text, {storyStep14_1, "", ""},
                                   {en::storyStep14_1, "", ""}},
    /* 15 */ {StoryEntryKind::text, {storyStep15_1, "", ""},
                                   {en::storyStep15_1, "", ""}},
    /* 16 */ {StoryEntryKind::closing},
    /* 17 */ {StoryEntryKind::text, {storyStep17_1, "", ""},
                                   {en::storyStep17_1, "", ""}},
    /* 18 */ {StoryEntryKind::text, {storyStep18_1, "", ""},
                                   {en::storyStep18_1, "", ""}},
    /* 19 */ {StoryEntryKind::closing},
    /* 20 */ {StoryEntryKind::text, {storyStep20_1, storyStep20_2, ""},
                                   {en::storyStep20_1, en::storyStep20_2, ""}},
    /* 21 */ {StoryEntryKind::text, {storyStep21_1, "", ""},
                                   {en::storyStep21_1, "", ""}},
    /* 22 */ {StoryEntryKind::text, {storyStep22_1, "", ""},
                                   {en::storyStep22_1, "", ""}},
    /* 23 */ {StoryEntryKind::text, {storyStep23_1, "", ""},
                                   {en::storyStep23_1, "", ""}},
    /* 24 */ {StoryEntryKind::text, {storyStep24_1, storyStep24_2, ""},
                                   {en::storyStep24_1, en::storyStep24_2, ""}},
    /* 25 */ {StoryEntryKind::closing},
    /* 26 */ {StoryEntryKind::text, {storyStep26_1, "", ""},
                                   {en::storyStep26_1, "", ""}},
    /* 27 */ {StoryEntryKind::closing},
    /* 28 */ {},
    /* 29 */ {},
    /* 30 */ {StoryEntryKind::text, {storyStep30_1, "", ""},
                                   {en::storyStep30_1, "", ""}},
    /* 31 */ {StoryEntryKind::closing},
    /* 32 */ {},
    /* 33 */ {},
    /* 34 */ {},
    /* 35 */ {},
    /* 36 */ {},
    /* 37 */ {},
    /* 38 */ {},
    /* 39 */ {},
    /* 40 */ {StoryEntryKind::text, {storyStep40_1, storyStep40_2, ""},
                                   {en::storyStep40_1, en::storyStep40_2, ""}},
    /* 41 */ {StoryEntryKind::text, {storyStep41_1, storyStep41_2, storyStep41_3},
                                   {en::storyStep41_1, en::storyStep41_2, en::storyStep41_3}},
    /* 42 */ {StoryEntryKind::closing},
    /* 43 */ {StoryEntryKind::text, {storyStep43_1, "", ""},
                                   {en::storyStep43_1, "", ""}},
    /* 44 */ {StoryEntryKind::closing},
    /* 45 */ {},
    /* 46 */ {},
    /* 47 */ {},
    /* 48 */ {},
    /* 49 */ {},
    /* 50 */ {StoryEntryKind::text, {storyStep50_1, "", ""},
                                   {en::storyStep50_1, "", ""}},
    /* 51 */ {StoryEntryKind::closingNewGame},
};
// clang-format on

namespace {

// Carries out one step's entry on the shown window. It runs on each frame the page stays up, not
// just when the page turns, so a text entry is applied repeatedly; a closing entry runs once,
// because closeMessage takes the state away from messageShown, the only state that leads here.
StoryOutcome applyStoryEntry(std::int32_t step) {
    // FIXED-FAULT: a step beyond the script closes the window, not holding the world for good.
    // (Such a step has no closing step after it.)
    if (step < 0 || step >= storyStepCount) {
        closeMessage();
        return StoryOutcome::worldHeld;
    }
    const StoryEntry& entry = storyScript[step];
    switch (entry.kind) {
        // An empty step keeps the window up with the lines it already has, and the world stays
        // held until Z moves on, for example from 28 through 29 to the text of 30.
        case StoryEntryKind::none:
            break;
        case StoryEntryKind::text:
            // All three slots are overwritten, so the empty strings of a shorter page matter:
            // going from step 0, with three lines, to step 1, with two, clears the third. Only
            // pointers are copied, so the texts must outlive their use by the window.
            for (int i = 0; i < 3; ++i) messageWindow.lines[i] = entry.linesIn(textLanguage)[i];
            break;
        case StoryEntryKind::closing:
            closeMessage();
            break;
        case StoryEntryKind::closingNewGame:
            closeMessage();
            // Reported for a single frame, since the window is already closing and the next call
            // no longer comes here; a caller has to act on it at once.
            return StoryOutcome::newGame;
    }
    return StoryOutcome::worldHeld;
}

}  // namespace

StoryOutcome updateStory() {
    switch (messageWindow.state) {
        case messageShown:
            // FIXED-FAULT: turning the page at the largest step wraps instead of overflowing.
            // The step it wraps to closes the window, as any step outside the script does.
            if (keyHoldCounters[platform::keyZ] == 1)
                messageWindow.step =
                    static_cast<std::int32_t>(static_cast<std::uint32_t>(messageWindow.step) + 1);
            // Applied after the key check, so a page turn takes effect in the same call: Z at step
            // 6 moves to 7 and the window starts closing at once.
            return applyStoryEntry(messageWindow.step);
        case messageOpening:
            // With a divisor of 15 each call adds 20 to the half width and 3 to the half height,
            // so from zero the width takes 15 calls and the height 17. The 17th sets messageShown;
            // the lines are filled in, and Z is looked at, from the call after.
            growMessageWindow();
            return StoryOutcome::worldHeld;
        case messageClosing:
            shrinkMessageWindow();
            // Still held on the call that reaches messageClosed; the world moves from the next
            // call on, unless a message was opened in between.
            return StoryOutcome::worldHeld;
        default:
            return StoryOutcome::worldMoves;
    }
}
