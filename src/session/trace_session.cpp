#include "session/trace_session.h"

#include <filesystem>

#include "platform/path_text.h"
#include "shell/scene.h"

TraceSession::TraceSession(const std::string& contentFolder, std::vector<platform::KeyRule> rules,
                           Language language)
    : keyRules(std::move(rules)) {
    // The language is a setting, not a game record: each session sets it, so that one
    // session's English never leaks into the next.
    textLanguage = language;
    std::filesystem::current_path(pathFromText(contentFolder));
    platform::installBackend(&headless);
    startUp();
}

TraceSession::~TraceSession() {
    shutDownGame();
    platform::installBackend(nullptr);
}

bool TraceSession::runFrame() {
    if (!running) return false;
    const auto keys = platform::keysOfFrame(keyRules, frame);
    std::array<bool, 256> down{};
    for (int code = 0; code < 256; ++code) down[code] = keys[code] != 0;
    headless.setKeysDown(down);
    running = runMainLoopPass();
    lastDraws = headless.takeDraws();
    ++frame;
    return running;
}

void TraceSession::runUntil(int frames) {
    while (frame < frames && runFrame()) {
    }
}
