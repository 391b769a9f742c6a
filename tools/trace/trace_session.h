#pragma once
// Runs the real game loop on the recording back-end, frame by frame, with keys from a
// script, and turns every game record into the trace's JSON state line. The trace tool
// and the tests share it.

#include <array>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/recording.h"

struct KeyRule {
    int from = 0;
    int to = 0;
    std::vector<int> scanCodes;
};

// Parses "FROM TO KEY [KEY ...]" lines; nullopt with a one-line message on error.
std::optional<std::vector<KeyRule>> parseKeyScript(std::istream& in, std::string& error);
std::optional<std::vector<KeyRule>> parseKeyScript(const std::string& text, std::string& error);

class TraceSession {
public:
    // Moves into the content folder and starts the game up, which puts every game record
    // back to its program-start state.
    TraceSession(const std::string& contentFolder, std::vector<KeyRule> rules);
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
    std::array<bool, 256> keysOfFrame(int frameNumber) const;

    platform::RecordingBackend recording;
    std::vector<KeyRule> keyRules;
    std::vector<platform::DrawOp> lastDraws;
    int frame = 0;
    bool running = true;
};

nlohmann::ordered_json drawToJson(const platform::DrawOp& op);
