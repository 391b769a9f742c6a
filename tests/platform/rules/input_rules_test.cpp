// The rules that turn pads and the player's bindings into game keys, and the key
// scripts the game records: tables of cases, no SDL running.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/rules/key_bindings.h"
#include "platform/rules/key_script.h"
#include "platform/rules/menu_input.h"
#include "platform/rules/pad_rules.h"
#include "platform/sdl/keys.h"

namespace {

using platform::keyDown;
using platform::keyLeft;
using platform::keyRight;
using platform::keyUp;

// One stick position and the arrow key it must give. x and y span a signed 16-bit axis with y
// growing downwards, and arrow 0 means no key.
struct StickCase {
    int x, y, arrow;
};

TEST(StickArrow, DeadZoneThenTheAxisPushedFurthest) {
    // The dead zone is measured as distance from the centre: 5792 on both axes gives 2 * 5792² =
    // 67094528, just under 8192² = 67108864, while 5793 gives 67117698 and counts. So {7000, 7000}
    // passes although neither axis reaches 8192 alone. Beyond the zone the larger magnitude wins,
    // and -32768 beats 32767 by one, so magnitudes must be taken in a type wider than 16 bits.
    const StickCase cases[] = {
        {0, 0, 0},
        {8191, 0, 0},  // just inside a quarter of the travel
        {8192, 0, keyRight},
        {-8192, 0, keyLeft},
        {0, -8192, keyUp},
        {0, 8192, keyDown},
        {5792, 5792, 0},         // a diagonal 8191 from the centre: the dead zone is round
        {5793, 5793, keyRight},  // exact diagonal: left or right, as two arrows held do
        {-5793, -5793, keyLeft},
        {20000, -20001, keyUp},
        {-20001, 20000, keyLeft},
        {-32768, -32768, keyLeft},
        {32767, -32768, keyUp},
        {3000, 32767, keyDown},
        {7000, 7000, keyRight},
    };
    for (const StickCase& c : cases) {
        EXPECT_EQ(platform::stickArrow(c.x, c.y), c.arrow) << c.x << ", " << c.y;
    }
}

// A mapping line and the verdict it must get. In the second table of the test below, line holds
// only the fields that follow the GUID and the name.
struct MappingCase {
    const char* line;
    platform::MappingLine::Kind kind;
};

TEST(MappingLines, TakenSkippedOrBad) {
    using Kind = platform::MappingLine::Kind;
    // A valid 32-digit GUID and a name, ending in a comma so that fields can be appended directly.
    // Whatever the verdict on a joined line, it then comes from those fields alone.
    const std::string pad = "030000005e0400008e02000010010000,X360 Controller,";
    // Whole lines. Blank lines and # lines are passed over; the bad ones fail on a GUID of 8
    // digits, a last digit that is not hexadecimal, no name or fields, no fields, a platform but
    // no control, and no GUID at all.
    const MappingCase cases[] = {
        {"", Kind::skip},
        {"   ", Kind::skip},
        {"# Linux", Kind::skip},
        {"03000000,Short GUID,a:b0,platform:Linux,", Kind::bad},
        {"030000005e0400008e0200001001000g,Not hex,a:b0,", Kind::bad},
        {"030000005e0400008e02000010010000", Kind::bad},
        {"030000005e0400008e02000010010000,No mapping", Kind::bad},
        {"030000005e0400008e02000010010000,Nothing mapped,platform:Linux,", Kind::bad},
        {"a:b0,b:b1,", Kind::bad},
    };
    for (const MappingCase& c : cases) {
        EXPECT_EQ(platform::checkMappingLine(c.line).kind, c.kind) << c.line;
        // A bad line must also say why, since the caller has nothing else to report. Skipped lines
        // are not held to that.
        if (c.kind == Kind::bad) {
            EXPECT_FALSE(platform::checkMappingLine(c.line).problem.empty());
        }
    }
    // These verdicts hold for a Linux build: a line for another platform is skipped before its
    // fields are judged, which is why a:bogus is no fault under Mac OS X. Under Linux, x1 is not a
    // button, axis or hat, h0 lacks the hat's direction after a dot, and start has no colon and
    // value.
    const MappingCase padCases[] = {
        {"a:b0,b:b1,back:b6,dpup:h0.1,leftx:a0,lefty:a1,platform:Linux,", Kind::use},
        {"a:b0,start:b7,", Kind::use},  // no platform named: for every one
        {"a:b0,+lefty:+a1,-leftx:-a0,righttrigger:a5~,platform:Linux,", Kind::use},
        {"a:b0,hint:!SDL_GAMECONTROLLER_USE_BUTTON_LABELS:=1,crc:1234,platform:Linux,",
         Kind::use},  // fields newer SDLs know are left to SDL
        {"a:b0,platform:Windows,", Kind::skip},
        {"a:bogus,platform:Mac OS X,", Kind::skip},  // another platform's fault
        {"a:b0,b:x1,platform:Linux,", Kind::bad},
        {"a:b0,dpup:h0,platform:Linux,", Kind::bad},
        {"a:b0,start,platform:Linux,", Kind::bad},
    };
    for (const MappingCase& c : padCases) {
        EXPECT_EQ(platform::checkMappingLine(pad + c.line).kind, c.kind) << c.line;
    }
    // Blanks in front and a Windows line end behind must be trimmed, or the \r\n would be taken as
    // one more field.
    EXPECT_EQ(platform::checkMappingLine("  " + pad + "a:b0,platform:Linux,\r\n").kind, Kind::use);
}

// Entries as a player would write them, and the outcome. The outer list of bound goes by action
// index; an action past its end, or with an empty list, is expected to have its default key.
struct BindingCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> entries;  // action, key names
    std::vector<std::vector<const char*>> bound;  // key names of each action afterwards
    std::vector<const char*> problems;            // a part of each problem line, in order
};

// Joins the key codes, as numbers and in binding order, so two bindings compare as one string:
// codes 82 and 26 give "82,26". The order of the keys therefore matters to the test.
std::string keyNames(const platform::KeyBindings& bindings, int action) {
    std::string names;
    for (int key : bindings[action]) {
        names += (names.empty() ? "" : ",") + std::to_string(key);
    }
    return names;
}

TEST(KeyBindings, GoodUnknownReservedAndDoubleBindings) {
    // One default key for each action, in index order: up, down, left, right, confirm, new_game.
    // It has to agree with defaultKeyBindings, because the expected result is filled in from here.
    const std::vector<const char*> defaults = {"Up", "Down", "Left", "Right", "Z", "Escape"};
    // Clashes are judged on the whole set, not entry by entry, or swapping left and right would
    // fail on the default still in place. The last case shows why one pass is not enough: confirm
    // loses Z to left and returns to its default, Z; now left clashes and returns to Left; now up,
    // bound to Left, clashes and returns to Up. Three problems, and all defaults again.
    const BindingCase cases[] = {
        {"nothing written", {}, {}, {}},
        {"WASD beside the arrows",
         {{"up", "Up, W"}, {"left", "Left,A"}, {"down", " Down , S "}, {"right", "Right, D"}},
         {{"Up", "W"}, {"Down", "S"}, {"Left", "A"}, {"Right", "D"}},
         {}},
        {"keypad and space",
         {{"up", "Keypad 8"}, {"confirm", "Space, Return"}},
         {{"Keypad 8"}, {}, {}, {}, {"Space", "Return"}},
         {}},
        {"unknown name",
         {{"left", "Left, Nowhere"}},
         {},
         {"settings:1: left: no key is called \"Nowhere\"; left keeps its default keys"}},
        {"a bad later entry leaves the earlier one",
         {{"up", "W"}, {"up", "Nowhere"}},
         {{"W"}},
         {"up: no key is called \"Nowhere\"; up keeps the keys of its earlier entry"}},
        {"F11 is the window's",
         {{"confirm", "F11"}},
         {},
         {"confirm: \"F11\" is kept for fullscreen or pause"}},
        {"empty entry", {{"new_game", " , "}}, {}, {"new_game: no key named"}},
        {"two entries share a key: the later gives way",
         {{"up", "W"}, {"left", "W, A"}},
         {{"W"}},
         {"left: \"W\" is bound to up too"}},
        {"a default's key: the written entry gives way",
         {{"up", "Z"}},
         {},
         {"up: \"Z\" is bound to confirm too"}},
        {"taking a default's key is fine when that action is rebound",
         {{"up", "Z"}, {"confirm", "Space"}},
         {{"Z"}, {}, {}, {}, {"Space"}},
         {}},
        {"swapping two actions",
         {{"left", "Right"}, {"right", "Left"}},
         {{}, {}, {"Right"}, {"Left"}},
         {}},
        {"a clash undone brings back a default that clashes again",
         {{"up", "Left"}, {"left", "Z"}, {"confirm", "Z"}},
         {},
         {"confirm: \"Z\" is bound to left", "left: \"Z\" is bound to confirm",
          "up: \"Left\" is bound to left"}},
    };
    for (const BindingCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<platform::BindingEntry> entries;
        // Table order is kept, as a later entry for the same action replaces the earlier one, and
        // of two written entries that share a key the later gives way. The last field is the
        // origin that problem lines start with, such as "settings:1: left".
        for (const auto& [action, names] : c.entries) {
            entries.push_back(
                {platform::gameActionIndex(action), names, std::string("settings:1: ") + action});
        }
        std::vector<std::string> problems;
        const platform::KeyBindings bound = platform::resolveBindings(
            entries, platform::keyForName, platform::defaultKeyBindings(), problems);
        for (int action = 0; action < platform::gameActionCount; ++action) {
            std::vector<std::string> expected;
            // The size is tested first so that a short list is never indexed past its end. "keypad
            // and space" lists five actions, so action 5 falls through to Escape.
            if (action < static_cast<int>(c.bound.size()) && !c.bound[action].empty()) {
                for (const char* name : c.bound[action]) expected.push_back(name);
            } else {
                expected.push_back(defaults[action]);
            }
            platform::KeyBindings wanted;
            for (const std::string& name : expected) {
                wanted[action].push_back(platform::keyForName(name));
            }
            EXPECT_EQ(keyNames(bound, action), keyNames(wanted, action))
                << platform::gameActions()[action].name;
        }
        // Fatal on purpose: the loop below uses the index of one list in the other, which needs
        // equal sizes.
        ASSERT_EQ(problems.size(), c.problems.size());
        for (size_t i = 0; i < problems.size(); ++i) {
            EXPECT_NE(problems[i].find(c.problems[i]), std::string::npos) << problems[i];
            // Each problem must fit on a single line of output.
            EXPECT_EQ(problems[i].find('\n'), std::string::npos);
        }
    }
}

// Writing what was held frame by frame and reading it back gives the same frames.
TEST(KeyScriptWriter, RoundTripsAndCutsEachSecond) {
    // Each frame is 256 key bytes, all zero at first; 1 marks a held key.
    std::vector<std::array<std::uint8_t, 256>> frames(100);
    for (int f = 3; f < 80; ++f) frames[f][platform::keyRight] = 1;  // longer than a second
    for (int f = 10; f < 12; ++f) frames[f][platform::keyZ] = 1;
    // This one frame splits the long run of right: 30 to 49 without Escape, 50 with it, then right
    // alone again.
    frames[50][platform::keyEscape] = 1;
    frames[99][platform::keyUp] = 1;  // the last frame
    frames[40][0x11] = 1;             // not a game key: not written
    std::ostringstream out;
    platform::KeyScriptWriter writer(out);
    for (const auto& keys : frames) writer.addFrame(keys.data());
    // All but the open run are out before the end: a crash loses at most a second.
    const std::string beforeEnd = out.str();
    // Frame 80 has no keys, so adding it closes the run 60 to 79. The run at frame 99 is still
    // open here and is written only by finish.
    EXPECT_NE(beforeEnd.find("60 79 right\n"), std::string::npos) << beforeEnd;
    writer.finish();
    const std::string text = out.str();
    // A new line starts when the set of held keys changes, at 10, 12 and 50, and also at fixed
    // frame numbers: 12 to 29 is only 18 frames long, yet it is cut at 30. Both ends of a run are
    // inclusive.
    EXPECT_NE(text.find("3 9 right\n10 11 right z\n12 29 right\n30 49 right\n"), std::string::npos)
        << text;
    // A run of one frame has FROM equal to TO. The closing count starts with #, so the reader
    // below passes over it.
    EXPECT_NE(text.find("99 99 up\n# 100 frames\n"), std::string::npos) << text;

    std::string error;
    const auto rules = platform::parseKeyScript(text, error);
    ASSERT_TRUE(rules) << error;
    // Goes ten frames past the recording: after its end no key may stay held, not even the up of
    // frame 99.
    for (int f = 0; f < 110; ++f) {
        auto expected = f < 100 ? frames[f] : std::array<std::uint8_t, 256>{};
        // The writer leaves this key out, so it cannot come back; only frame 40 had it.
        expected[0x11] = 0;
        EXPECT_EQ(platform::keysOfFrame(*rules, f), expected) << "frame " << f;
    }
}

TEST(KeyScriptReader, NamesTheLineOfTheFault) {
    const std::pair<const char*, const char*> cases[] = {
        {"0 1 z\n\n# fine\n2 1 z\n", "line 4: FROM is after TO"},
        {"0 1 q\n", "line 1: unknown key 'q'"},
        {"0 1\n", "line 1: no key named"},
        {"-1 1 z\n", "line 1: expected FROM TO KEY..."},
        {"0 1234567890 z\n", "line 1: expected FROM TO KEY..."},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(platform::parseKeyScript(std::string(text), error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

// A menu's presses mean the same on every back-end: the pause keys first, then back, then
// confirm (with the confirm action's keys), then the arrows (with the moving actions').
TEST(MenuMeanings, KeysAndPadButtons) {
    using Meaning = platform::MenuInput::Meaning;
    const int keyW = 26, keyP = 19, keyZ = 29, keyX = 27;
    // In action order: up, down, left, right, confirm, new_game. Up has two keys, to show that a
    // second binding works on menus too.
    platform::KeyBindings bindings = {{{82, keyW}, {81}, {80}, {79}, {keyZ}, {41}}};
    const std::vector<int> pauseKeys = {keyP, 72};
    // 42, 40, 88 and 44 appear in neither bindings nor pauseKeys, so their meanings are fixed and
    // survive any rebinding. keyX is bound to nothing and means nothing.
    const std::pair<int, Meaning> keys[] = {
        {keyP, Meaning::pause}, {72, Meaning::pause},     {41, Meaning::back},
        {42, Meaning::back},    {40, Meaning::confirm},   {88, Meaning::confirm},
        {44, Meaning::confirm}, {keyZ, Meaning::confirm}, {82, Meaning::up},
        {keyW, Meaning::up},    {81, Meaning::down},      {80, Meaning::left},
        {79, Meaning::right},   {keyX, Meaning::none}};
    for (const auto& [key, meaning] : keys)
        EXPECT_EQ(platform::menuMeaningOfKey(key, bindings, pauseKeys), meaning) << key;
    // Escape is new game's key, yet on a menu it goes back.
    EXPECT_EQ(platform::menuMeaningOfKey(41, bindings, pauseKeys), Meaning::back);
    // On a menu, back goes back and start pauses, whatever these buttons do during play. An empty
    // or unlisted name is simply no meaning.
    const std::pair<const char*, Meaning> buttons[] = {
        {"dpup", Meaning::up},       {"dpdown", Meaning::down}, {"dpleft", Meaning::left},
        {"dpright", Meaning::right}, {"a", Meaning::confirm},   {"b", Meaning::back},
        {"back", Meaning::back},     {"start", Meaning::pause}, {"guide", Meaning::pause},
        {"x", Meaning::none},        {"", Meaning::none}};
    for (const auto& [button, meaning] : buttons)
        EXPECT_EQ(platform::menuMeaningOfPadButton(button), meaning) << button;
}

}  // namespace
