#pragma once
// Runs the real game loop on the headless back-end, frame by frame, with keys from a
// script. The trace tool, the web page's trace mode, the tests and the fuzzers share it;
// trace_lines.h turns what it ran into the trace's JSON lines.

#include <array>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/rules/key_script.h"
#include "story/language.h"

class TraceSession {
public:
    // Moves into the content folder and starts the game up (which puts every game record
    // back to its program-start state), drawing the texts of `language`.
    TraceSession(const std::string& contentFolder, std::vector<platform::KeyRule> rules,
                 Language language = Language::japanese);
    ~TraceSession();
    TraceSession(const TraceSession&) = delete;
    TraceSession& operator=(const TraceSession&) = delete;

    // Runs the next frame; false once the main loop has ended.
    bool runFrame();
    // Runs frames until `frames` have run in all.
    void runUntil(int frames);
    int framesRun() const { return frame; }
    // The draws of the frame that ran last.
    const std::vector<platform::DrawOp>& draws() const { return lastDraws; }
    platform::HeadlessBackend& backend() { return headless; }
    const platform::HeadlessBackend& backend() const { return headless; }
    void setRules(std::vector<platform::KeyRule> rules) { keyRules = std::move(rules); }

private:
    platform::HeadlessBackend headless;
    std::vector<platform::KeyRule> keyRules;
    std::vector<platform::DrawOp> lastDraws;
    int frame = 0;
    bool running = true;
};
