// Gamepads on the real back-end, driven by SDL's virtual joystick under an X server:
// what the game reads, frame by frame, through its key array. Run by
// gamepad_window_test.sh inside Xvfb.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/key_filter_backend.h"
#include "platform/platform.h"
#include "platform/rules/game_actions.h"
#include "platform/rules/key_script.h"
#include "platform/sdl/backend.h"
#include "session/trace_lines.h"
#include "shell/scene.h"
#include "support/virtual_pads.h"

namespace fs = std::filesystem;
using platform::PadAxis;
using platform::PadButton;
using platform::VirtualPad;

namespace {

// A copy of the game's content without the movie, which would play for 9 s in real time
// (the trace only counts the call), removed when the tests end.
const fs::path& content() {
    // The static is built on the first call, so one copy serves the whole process and is deleted
    // at exit. The process id in the name keeps runs that overlap in time out of each other's
    // folders.
    static const struct Folder {
        fs::path path = fs::temp_directory_path() / ("kobbel_pads_" + std::to_string(getpid()));
        Folder() {
            fs::copy(fs::path(KOBBEL_SOURCE_DIR) / "content", path, fs::copy_options::recursive);
            fs::remove(path / "Image/kobb1.mpg");
        }
        ~Folder() {
            // The overload taking an error code does not throw on a failed removal; an exception
            // leaving this destructor would terminate the process.
            std::error_code error;
            fs::remove_all(path, error);
        }
    } folder;
    return folder.path;
}

// The game keys down, by their key-script names in the game actions' order.
std::string keyNames(const std::uint8_t keys[256]) {
    // The names follow gameActions(), not the order of pressing, so expected texts must do the
    // same: A pressed before the stick is tilted down still reads "down z". Keys in the array that
    // belong to no game action are left out.
    std::string text;
    for (const platform::GameAction& action : platform::gameActions()) {
        if (keys[action.scanCode] == 0) continue;
        text += (text.empty() ? "" : " ") + std::string(action.scriptName);
    }
    return text;
}

// The game on the real back-end, unpaced, optionally recording the keys it reads.
class RealGame {
public:
    // The steps depend on each other: the writer exists before the filter that uses it, and both
    // the working directory and the back-end are in place before startUp(). The working directory
    // stays changed after the object is gone.
    explicit RealGame(platform::InputOptions input = {}, std::ostream* record = nullptr) {
        if (record != nullptr) writer = std::make_unique<platform::KeyScriptWriter>(*record);
        fs::current_path(content());
        backend = std::make_unique<platform::KeyFilterBackend>(
            platform::makeSdlBackend({}, {}, std::move(input), platform::Pacing::asFastAsPossible),
            [this](int, std::uint8_t keys[256]) {
                // The filter leaves the keys as they came from the pads and only copies them to
                // the record.
                if (writer) writer->addFrame(keys);
            });
        platform::installBackend(backend.get());
        startUp();
    }
    ~RealGame() {
        // The game shuts down while its back-end is still installed, and the installed pointer is
        // cleared before the member that owns the back-end frees it. The record is finished last,
        // when no more frames can be added.
        shutDownGame();
        platform::installBackend(nullptr);
        if (writer) writer->finish();
    }

    // Runs one frame; the game keys the game read in it.
    std::string frame() {
        // EXPECT rather than ASSERT, since GoogleTest's ASSERT macros return without a value and
        // cannot stand in a function returning a string.
        EXPECT_TRUE(runMainLoopPass());
        std::uint8_t keys[256];
        platform::readAllKeys(keys);
        return keyNames(keys);
    }

private:
    // Declared before the back-end and therefore destroyed after it: the filter inside the
    // back-end reaches the writer through this object.
    std::unique_ptr<platform::KeyScriptWriter> writer;
    std::unique_ptr<platform::Backend> backend;
};

struct PadInput {
    const char* name;
    std::function<void(VirtualPad&, bool)> apply;  // true: press or tilt; false: let go
    // Compared whole with what frame() returns, so an extra key fails the test just as a missing
    // one does.
    const char* keys;
};

std::vector<PadInput> padInputs() {
    // The inner functions capture by value because they are called after padInputs() has returned.
    const auto button = [](PadButton b) {
        return [b](VirtualPad& pad, bool down) { pad.press(b, down); };
    };
    // Letting go puts the axis back to 0, its rest position. Full tilt is the end of the signed
    // 16-bit range; the dead zone entry's 8000 is about a quarter of the way.
    const auto tilt = [](PadAxis axis, int value) {
        return [axis, value](VirtualPad& pad, bool down) { pad.tilt(axis, down ? value : 0); };
    };
    return {
        {"dpad up", button(PadButton::dpadUp), "up"},
        {"dpad down", button(PadButton::dpadDown), "down"},
        {"dpad left", button(PadButton::dpadLeft), "left"},
        {"dpad right", button(PadButton::dpadRight), "right"},
        {"A", button(PadButton::a), "z"},
        {"Start", button(PadButton::start), "z"},
        {"Back", button(PadButton::back), "esc"},
        {"B", button(PadButton::b), ""},
        {"X", button(PadButton::x), ""},
        {"Y", button(PadButton::y), ""},
        {"left shoulder", button(PadButton::leftShoulder), ""},
        {"stick left", tilt(PadAxis::leftX, -32768), "left"},
        {"stick right", tilt(PadAxis::leftX, 32767), "right"},
        {"stick up", tilt(PadAxis::leftY, -32768), "up"},
        {"stick down", tilt(PadAxis::leftY, 32767), "down"},
        {"stick in its dead zone", tilt(PadAxis::leftX, 8000), ""},
        {"right stick", tilt(PadAxis::rightX, -32768), ""},
        {"left trigger", tilt(PadAxis::leftTrigger, 32767), ""},
    };
}

TEST(Gamepad, PluggedInMidPlayEachInputHoldsItsKeyAndLetsGo) {
    RealGame game;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(game.frame(), "");
    // Made only now, with frames already run, so the pad arrives during play. The frame after it
    // shows that plugging in alone presses nothing.
    VirtualPad pad;
    ASSERT_TRUE(pad.attached());
    EXPECT_EQ(game.frame(), "");
    for (const PadInput& input : padInputs()) {
        SCOPED_TRACE(input.name);
        input.apply(pad, true);
        EXPECT_EQ(game.frame(), input.keys);
        EXPECT_EQ(game.frame(), input.keys);  // held
        // Each entry ends with the pad at rest, so the next one starts clean and a key that sticks
        // is caught under the name of the input that caused it.
        input.apply(pad, false);
        EXPECT_EQ(game.frame(), "");
    }
}

TEST(Gamepad, PulledOutWithButtonsHeldLetsGoAtOnce) {
    RealGame game;
    VirtualPad pad;
    pad.press(PadButton::a, true);
    pad.tilt(PadAxis::leftY, 32767);
    EXPECT_EQ(game.frame(), "down z");
    pad.pullOut();
    // No button was released and the stick was not centred before the pad went, so both keys have
    // to drop because of the removal itself, in the very next frame.
    EXPECT_EQ(game.frame(), "");
    EXPECT_EQ(game.frame(), "");
    // Plugged in again: taken again.
    VirtualPad again;
    again.press(PadButton::dpadLeft, true);
    EXPECT_EQ(game.frame(), "left");
}

TEST(Gamepad, TwoPadsAtOnceAndAPadPluggedInBeforeTheStart) {
    VirtualPad first;
    first.press(PadButton::dpadUp, true);
    RealGame game;
    // Nothing has changed on this pad since the game started, so its held button has to be picked
    // up from its state when it is opened.
    EXPECT_EQ(game.frame(), "up");
    VirtualPad second;
    VirtualPad third;
    second.press(PadButton::start, true);
    third.tilt(PadAxis::leftX, -30000);
    // The keys are the union of three pads: up from the first, z from the second, left from the
    // third. Pulling out the second takes away z alone.
    EXPECT_EQ(game.frame(), "up left z");
    second.pullOut();
    EXPECT_EQ(game.frame(), "up left");
    first.press(PadButton::dpadUp, false);
    third.tilt(PadAxis::leftX, 0);
    EXPECT_EQ(game.frame(), "");
}

TEST(Gamepad, MappingFileTakesItsGoodLinesAndNamesItsBadOne) {
    std::string guid;
    {
        // The probe lives in its own block so that it is unplugged before the game starts.
        VirtualPad probe;
        guid = probe.guid();
    }
    // Also guards the replace below, which needs at least four digits to be there.
    ASSERT_EQ(guid.size(), 32u);
    // Mapping files name a pad without SDL's checksum of its name (digits 4 to 7).
    guid.replace(4, 4, "0000");
    const fs::path file = content() / "gamecontrollerdb.txt";
    // The temporary stream closes, and so flushes, at the end of the statement, before the game
    // opens the file. The bad line is the second, which the expected message names.
    std::ofstream(file) << "# pads of mine\n"
                        << "not a mapping at all\n"
                        << guid << ",For another system,a:b3,platform:Windows,\n"
                        << guid << ",Swapped,a:b1,b:b0,back:b4,start:b6,platform:Linux,\n";
    platform::InputOptions input;
    input.padMappingFile = file.string();
    {
        // Capture begins before the game starts so that messages from reading the mapping file are
        // caught.
        testing::internal::CaptureStderr();
        RealGame game(input);
        VirtualPad pad;
        EXPECT_EQ(game.frame(), "");
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(file.string() + ":2: "), std::string::npos) << said;
        // A second search starting past the first hit finds nothing: one line is reported, and the
        // entry for the other system passes without a message.
        EXPECT_EQ(said.find("gamecontrollerdb.txt:", said.find("gamecontrollerdb.txt:") + 1),
                  std::string::npos)
            << said;
        pad.press(PadButton::b, true);  // the file's A
        EXPECT_EQ(game.frame(), "z");
        pad.press(PadButton::b, false);
        pad.press(PadButton::a, true);
        EXPECT_EQ(game.frame(), "");
    }
    // SDL_GAMECONTROLLERCONFIG wins over the file.
    setenv("SDL_GAMECONTROLLERCONFIG",
           (guid + ",From the environment,a:b2,platform:Linux,").c_str(), 1);
    {
        // A new game, so that the mappings are set up again with the variable in place. The
        // variable puts A on button 2 (X), and button 1 (B), which the file had made A, no longer
        // gives z.
        RealGame game(input);
        VirtualPad pad;
        pad.press(PadButton::x, true);
        EXPECT_EQ(game.frame(), "z");
        pad.press(PadButton::x, false);
        pad.press(PadButton::b, true);
        EXPECT_EQ(game.frame(), "");
    }
    // The environment belongs to the whole process, and a variable left set would remap the pads
    // of later tests.
    unsetenv("SDL_GAMECONTROLLERCONFIG");
}

// Holds on the pad what the key script holds on the keyboard in one frame: a single
// arrow on the stick, several on the d-pad, Z on A and Esc on Back.
void holdOnPad(VirtualPad& pad, const std::array<std::uint8_t, 256>& keys) {
    const std::pair<int, PadButton> arrows[] = {
        {platform::keyUp, PadButton::dpadUp},
        {platform::keyDown, PadButton::dpadDown},
        {platform::keyLeft, PadButton::dpadLeft},
        {platform::keyRight, PadButton::dpadRight},
    };
    // Counts the held arrows by adding their key values, which works because a held key is stored
    // as 1. Left alone tilts the stick to -32768; left and up together centre it and press two
    // d-pad buttons. Opposite arrows could not share one stick axis.
    int held = 0;
    for (const auto& [key, button] : arrows) held += keys[key];
    pad.tilt(PadAxis::leftX, held != 1                  ? 0
                             : keys[platform::keyLeft]  ? -32768
                             : keys[platform::keyRight] ? 32767
                                                        : 0);
    pad.tilt(PadAxis::leftY, held != 1                 ? 0
                             : keys[platform::keyUp]   ? -32768
                             : keys[platform::keyDown] ? 32767
                                                       : 0);
    // Every button is set on each call, pressed or not, because the pad keeps its state between
    // frames and would otherwise go on holding the last frame's keys.
    for (const auto& [key, button] : arrows) pad.press(button, held > 1 && keys[key] != 0);
    pad.press(PadButton::a, keys[platform::keyZ] != 0);
    pad.press(PadButton::back, keys[platform::keyEscape] != 0);
}

std::vector<std::string> traceRecords(const std::vector<platform::KeyRule>& rules, int frames) {
    std::vector<std::string> lines;
    TraceSession session(content().string(), rules);
    // Stops early if the game ends, so the result can be shorter than asked for.
    for (int f = 0; f < frames && session.runFrame(); ++f)
        lines.push_back(gameRecordsLine(f).dump());
    return lines;
}

// The castle played through with a pad gives the keyboard's trace, and what the game
// recorded on the way replays in the trace tool to the same records again.
TEST(Gamepad, CastleWalkthroughOnAPadMatchesTheKeyboardFrameByFrame) {
    std::ifstream script(fs::path(KOBBEL_SOURCE_DIR) / "tests/walkthrough/castle.keys");
    std::string error;
    const auto rules = platform::parseKeyScript(script, error);
    ASSERT_TRUE(rules) << error;
    int frames = 0;
    // Runs 30 frames past the largest rule end: a last rule ending at 100 gives 130 frames,
    // numbered 0 to 129.
    for (const auto& rule : *rules) frames = std::max(frames, rule.to + 30);

    const std::vector<std::string> keyboard = traceRecords(*rules, frames);
    ASSERT_EQ(static_cast<int>(keyboard.size()), frames);

    std::ostringstream recorded;
    std::vector<std::string> onPad;
    {
        // The block ends the game before the record is read, since the writer is finished in the
        // destructor of RealGame.
        RealGame game({}, &recorded);
        VirtualPad pad;
        for (int f = 0; f < frames; ++f) {
            // The pad is set before the frame that is to read it; setting it afterwards would
            // shift the whole trace by one frame.
            holdOnPad(pad, platform::keysOfFrame(*rules, f));
            game.frame();
            onPad.push_back(gameRecordsLine(f).dump());
        }
    }
    for (int f = 0; f < frames; ++f) {
        // ASSERT stops at the first frame that differs, as later ones would mostly differ as a
        // consequence.
        ASSERT_EQ(onPad[f], keyboard[f]) << "frame " << f;
    }

    const auto replayed = platform::parseKeyScript(recorded.str(), error);
    ASSERT_TRUE(replayed) << error << "\n" << recorded.str();
    const std::vector<std::string> fromRecord = traceRecords(*replayed, frames);
    for (int f = 0; f < frames; ++f) {
        ASSERT_EQ(fromRecord[f], keyboard[f]) << "frame " << f;
    }
    EXPECT_NE(recorded.str().find("# " + std::to_string(frames) + " frames\n"), std::string::npos);
}

}  // namespace
