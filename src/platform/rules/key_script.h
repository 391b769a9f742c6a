#pragma once
// Key scripts: the text files of "FROM TO KEY [KEY ...]" rules that say which game keys
// are down in which frames. The trace tool plays them, the game records and replays them,
// and players attach them to bug reports, so the reader takes any bytes.

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace platform {

struct KeyRule {
    int from = 0;
    int to = 0;
    std::vector<int> scanCodes;
};

// Parses the rules; nullopt with a one-line message ("key script line N: ...") on error.
std::optional<std::vector<KeyRule>> parseKeyScript(std::istream& in, std::string& error);
std::optional<std::vector<KeyRule>> parseKeyScript(const std::string& text, std::string& error);

// The keys the rules hold down in one frame, 1 for down.
std::array<std::uint8_t, 256> keysOfFrame(const std::vector<KeyRule>& rules, int frame);

// Writes the game keys of each frame as rules: a run of frames with the same keys down
// is one rule, cut every `framesPerFlush` frames (a second of play) and flushed, so a
// crash loses at most the last second.
class KeyScriptWriter {
public:
    explicit KeyScriptWriter(std::ostream& out, int framesPerFlush = 30);
    // Frames come in order from 0; keys outside the game actions' six are not written,
    // and a rule lists its keys in the actions' order.
    void addFrame(const std::uint8_t keys[256]);
    // Writes the open rule and a closing comment with the number of frames.
    void finish();
    int frames() const { return frameCount; }

private:
    void closeRun();

    std::ostream& out;
    int framesPerFlush;
    int frameCount = 0;
    int runStart = 0;
    unsigned runKeys = 0;  // bit i: gameActions()[i] is down
};

}  // namespace platform
