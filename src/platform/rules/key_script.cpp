/*
 * Reads key scripts into rules, works out from rules which keys are down in a given frame, and
 * writes scripts from frames as they come. Parsing stops at the first faulty line and then gives
 * back no rules at all. The writer keeps one open run of frames with the same keys: addFrame
 * extends or closes it, and finish must come last to write what is still open.
 */
#include "platform/rules/key_script.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/rules/game_actions.h"

namespace platform {
namespace {

// Nine digits at most keep the value at or below 999999999, so std::stoi can neither throw nor
// overflow; a sign or an empty word is refused.
bool isNumber(const std::string& word) {
    return !word.empty() && word.size() <= 9 &&
           std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

std::optional<std::vector<KeyRule>> parseKeyScript(std::istream& in, std::string& error) {
    std::vector<KeyRule> rules;
    std::string line;
    int lineNumber = 0;
    const auto fail = [&](const std::string& what) {
        error = "key script line " + std::to_string(lineNumber) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        // A '#' starts a comment only as the first non-blank character; later in a line it is read
        // as part of a word.
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream words(line);
        KeyRule rule;
        std::string fromWord, toWord, key;
        words >> fromWord >> toWord;
        if (!isNumber(fromWord) || !isNumber(toWord)) return fail("expected FROM TO KEY...");
        rule.from = std::stoi(fromWord);
        rule.to = std::stoi(toWord);
        if (rule.from > rule.to) return fail("FROM is after TO");
        while (words >> key) {
            std::transform(key.begin(), key.end(), key.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            const auto named =
                std::find_if(gameActions().begin(), gameActions().end(),
                             [&](const GameAction& a) { return key == a.scriptName; });
            if (named == gameActions().end()) return fail("unknown key '" + key + "'");
            rule.scanCodes.push_back(named->scanCode);
        }
        if (rule.scanCodes.empty()) return fail("no key named");
        rules.push_back(std::move(rule));
    }
    return rules;
}

std::optional<std::vector<KeyRule>> parseKeyScript(const std::string& text, std::string& error) {
    std::istringstream in(text);
    return parseKeyScript(in, error);
}

std::array<std::uint8_t, 256> keysOfFrame(const std::vector<KeyRule>& rules, int frame) {
    std::array<std::uint8_t, 256> keys{};
    for (const KeyRule& rule : rules) {
        if (frame < rule.from || frame > rule.to) continue;
        // Overlapping rules add up: with rules 0 10 and 5 8, frame 6 holds the keys of both.
        for (int code : rule.scanCodes) keys[code] = 1;
    }
    return keys;
}

KeyScriptWriter::KeyScriptWriter(std::ostream& out, int framesPerFlush)
    : out(out), framesPerFlush(std::max(1, framesPerFlush)) {
    out << "# kobbel key script: FROM TO KEY..., one frame is 1/30 s\n";
    out.flush();
}

void KeyScriptWriter::addFrame(const std::uint8_t keys[256]) {
    unsigned down = 0;
    for (int i = 0; i < gameActionCount; ++i) {
        if (keys[gameActions()[i].scanCode] != 0) down |= 1u << i;
    }
    if (down != runKeys) {
        // The old run is written before runStart and runKeys change, because closeRun reads both.
        closeRun();
        runStart = frameCount;
        runKeys = down;
    }
    ++frameCount;
    // Cut the run at each second, so that a key held for long is on disk too.
    if (frameCount % framesPerFlush == 0) {
        // A key held in frames 25 to 34 with 30 frames per flush gives the rules 25 29 and 30 34;
        // runKeys stays set, so the run goes on after the cut.
        closeRun();
        runStart = frameCount;
        out.flush();
    }
}

void KeyScriptWriter::closeRun() {
    // Right after a cut the run has no frames yet, and writing it would give a rule such as 30 29,
    // which the parser rejects.
    if (runKeys == 0 || frameCount == runStart) return;
    out << runStart << ' ' << frameCount - 1;
    for (int i = 0; i < gameActionCount; ++i) {
        if ((runKeys & (1u << i)) != 0) out << ' ' << gameActions()[i].scriptName;
    }
    out << '\n';
}

void KeyScriptWriter::finish() {
    closeRun();
    runKeys = 0;
    runStart = frameCount;
    out << "# " << frameCount << " frames\n";
    out.flush();
}

}  // namespace platform
