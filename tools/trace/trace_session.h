#pragma once
// Runs the real game loop on the recording back-end, frame by frame, with keys from a
// script, and turns every game record into the trace's JSON state line. The trace tool
// and the tests share it.

#include <array>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/recording/recording.h"
#include "platform/rules/key_script.h"
#include "story/language.h"

// The trace tool reads the same key scripts as the game's --replay.
using platform::KeyRule;
using platform::parseKeyScript;

class TraceSession {
public:
    // Moves into the content folder and starts the game up (which puts every game record
    // back to its program-start state), drawing the texts of `language`.
    TraceSession(const std::string& contentFolder, std::vector<KeyRule> rules,
                 Language language = Language::japanese);
    ~TraceSession();
    TraceSession(const TraceSession&) = delete;
    TraceSession& operator=(const TraceSession&) = delete;

    // Runs the next frame; false once the main loop has ended.
    bool runFrame();
    // Runs frames until `frames` have run in all.
    void runUntil(int frames);
    int framesRun() const { return frame; }
    // The state line of the frame that ran last.
    nlohmann::ordered_json stateLine(bool withDraws) const;
    // The draws of the frame that ran last.
    const std::vector<platform::DrawOp>& draws() const { return lastDraws; }
    platform::RecordingBackend& backend() { return recording; }
    void setRules(std::vector<KeyRule> rules) { keyRules = std::move(rules); }

private:
    platform::RecordingBackend recording;
    std::vector<KeyRule> keyRules;
    std::vector<platform::DrawOp> lastDraws;
    int frame = 0;
    bool running = true;
};

// The state line's game records (every field but the movie, the music and the draws),
// which read the same on any back-end.
nlohmann::ordered_json gameRecordsLine(int frame);
nlohmann::ordered_json drawToJson(const platform::DrawOp& op);
