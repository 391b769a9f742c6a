/*
 * Turns a key script into rules, runs the game one main loop pass at a time on a recording
 * backend, and writes the state after a pass as JSON. The constructor starts the game; each
 * runFrame then works out the held keys from the rules, runs a pass and keeps its drawing calls,
 * and stateLine reads what that pass left behind. Most of what stateLine reads is the game's
 * global state, not the session's own, so two sessions alive at once would share it along with the
 * one installed backend.
 */
#include "trace_session.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

#include "mobs/mob_motion.h"
#include "platform/text.h"
#include "records/game_state.h"
#include "records/key_hold.h"
#include "records/mob.h"
#include "shell/music.h"
#include "shell/scene.h"
#include "story/message_window.h"

using nlohmann::ordered_json;

// Stops at the first bad line with error set and no rules returned. A line "10 12 Right z" becomes
// one rule from 10 to 12 with two key codes. A script with no rule lines is valid and gives an
// empty list, which holds no key down.
std::optional<std::vector<KeyRule>> parseKeyScript(std::istream& in, std::string& error) {
    static const std::pair<const char*, int> names[] = {
        {"esc", platform::keyEscape}, {"z", platform::keyZ},       {"up", platform::keyUp},
        {"down", platform::keyDown},  {"left", platform::keyLeft}, {"right", platform::keyRight},
    };
    std::vector<KeyRule> rules;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // getline leaves the '\r' of a CRLF ending in place. A blank line would then not count as
        // blank and would be refused for lacking FROM and TO.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        // Skipped lines are still counted, so messages give the line number in the file. '#'
        // starts a comment only as the first character after blanks; further along it is read as a
        // key name and refused.
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream words(line);
        KeyRule rule;
        std::string fromWord, toWord, key;
        // Nine digits at most keeps std::stoi within a 32-bit int. The unsigned char parameter
        // matters because isdigit is undefined for negative char values.
        const auto isNumber = [](const std::string& word) {
            return !word.empty() && word.size() <= 9 &&
                   std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isdigit(c); });
        };
        // A word the line lacks stays empty, and isNumber refuses it.
        words >> fromWord >> toWord;
        if (!isNumber(fromWord) || !isNumber(toWord)) {
            error = "key script line " + std::to_string(lineNumber) + ": expected FROM TO KEY...";
            return std::nullopt;
        }
        rule.from = std::stoi(fromWord);
        rule.to = std::stoi(toWord);
        // Equal numbers are allowed and hold the keys for a single frame.
        if (rule.from > rule.to) {
            error = "key script line " + std::to_string(lineNumber) + ": FROM is after TO";
            return std::nullopt;
        }
        while (words >> key) {
            // The table's names are lower case, so the word is lowered before the search and "Esc"
            // matches "esc".
            std::transform(key.begin(), key.end(), key.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            const auto named = std::find_if(std::begin(names), std::end(names),
                                            [&](const auto& n) { return key == n.first; });
            if (named == std::end(names)) {
                error = "key script line " + std::to_string(lineNumber) + ": unknown key '" + key + "'";
                return std::nullopt;
            }
            rule.scanCodes.push_back(named->second);
        }
        if (rule.scanCodes.empty()) {
            error = "key script line " + std::to_string(lineNumber) + ": no key named";
            return std::nullopt;
        }
        rules.push_back(std::move(rule));
    }
    return rules;
}

std::optional<std::vector<KeyRule>> parseKeyScript(const std::string& text, std::string& error) {
    std::istringstream in(text);
    return parseKeyScript(in, error);
}

// The order matters: startUp runs with the content folder as working folder and the recording
// backend installed. The folder change is process-wide, so callers must resolve their own relative
// paths first.
TraceSession::TraceSession(const std::string& contentFolder, std::vector<KeyRule> rules)
    : keyRules(std::move(rules)) {
    std::filesystem::current_path(contentFolder);
    platform::installBackend(&recording);
    startUp();
}

// The game shuts down while the backend is still installed. The pointer is cleared afterwards
// because recording is a member and dies with the session.
TraceSession::~TraceSession() {
    shutDownGame();
    platform::installBackend(nullptr);
}

// Both ends of a rule count, and overlapping rules add up: with z for 0 to 5 and right for 3 to 8,
// frame 4 holds both and frame 7 only right. Codes index the array unchecked, so they must lie in
// 0 to 255.
std::array<bool, 256> TraceSession::keysOfFrame(int frameNumber) const {
    std::array<bool, 256> keys{};
    for (const KeyRule& rule : keyRules) {
        if (frameNumber < rule.from || frameNumber > rule.to) continue;
        for (int code : rule.scanCodes) keys[code] = true;
    }
    return keys;
}

// The pass that ends the game still counts: its draws are kept and frame moves on before false is
// returned. Later calls return false and change nothing.
bool TraceSession::runFrame() {
    if (!running) return false;
    // The keys must be set before the pass that is to see them.
    recording.setKeysDown(keysOfFrame(frame));
    running = runMainLoopPass();
    lastDraws = recording.takeDraws();
    ++frame;
    return running;
}

// frames is a total, not an addition: after 10 frames, runUntil(15) runs at most 5 more and
// runUntil(10) none. It stops early when the game ends.
void TraceSession::runUntil(int frames) {
    while (frame < frames && runFrame()) {
    }
}

// ordered_json keeps keys in the order they are added, so reordering these assignments changes the
// output text.
ordered_json drawToJson(const platform::DrawOp& op) {
    using Kind = platform::DrawOp::Kind;
    ordered_json draw;
    const auto addSource = [&] {
        draw["src"] = op.src;
        // A negative cell means the draw names none, and the key is left out.
        if (op.cell >= 0) draw["cell"] = op.cell;
    };
    switch (op.kind) {
        case Kind::fill:
            draw = {{"op", "fill"}, {"x1", op.x}, {"y1", op.y}, {"x2", op.x2}, {"y2", op.y2},
                    {"rgb", op.rgb}};
            break;
        case Kind::image:
            draw["op"] = "image";
            addSource();
            draw["x"] = op.x;
            draw["y"] = op.y;
            break;
        case Kind::quad:
            draw["op"] = "quad";
            addSource();
            // The four corners stay an array of [x, y] pairs. The JSON library would make an
            // object of such a list only if each pair began with a string.
            draw["pts"] = {{op.points[0], op.points[1]}, {op.points[2], op.points[3]},
                           {op.points[4], op.points[5]}, {op.points[6], op.points[7]}};
            break;
        case Kind::pivot:
            draw["op"] = "pivot";
            addSource();
            draw["x"] = op.x;
            draw["y"] = op.y;
            draw["cx"] = op.pivotX;
            draw["cy"] = op.pivotY;
            break;
        case Kind::centre:
            draw["op"] = "centre";
            addSource();
            draw["x"] = op.x;
            draw["y"] = op.y;
            break;
        case Kind::circle:
            draw = {{"op", "circle"}, {"x", op.x}, {"y", op.y}, {"r", op.radius}, {"rgb", op.rgb},
                    {"fill", op.filled}};
            break;
        case Kind::text:
            draw = {{"op", "text"}, {"font", op.messageFont ? "message" : "default"}, {"x", op.x},
                    {"y", op.y}, {"rgb", op.rgb}, {"text", op.text}};
            break;
    }
    return draw;
}

ordered_json TraceSession::stateLine(bool withDraws) const {
    const GameState& g = gameState;
    ordered_json line;
    // runFrame has already moved frame on, so the pass just run is one less: after the first pass
    // frame is 1 and the line says 0.
    line["frame"] = frame - 1;
    line["scene"] = scene;
    line["player"] = {{"room", g.room},
                      {"column", g.column},
                      {"row", g.row},
                      {"stepColumn", g.stepColumn},
                      {"stepRow", g.stepRow},
                      {"facing", g.facing},
                      {"moving", g.moving},
                      {"stepTimer", g.stepTimer},
                      {"offsetX", g.offsetX},
                      {"offsetY", g.offsetY},
                      {"framesPerStep", g.framesPerStep},
                      {"entering", g.entering},
                      {"body", g.body},
                      {"targetVessel", g.targetVessel}};
    // Inactive entries are written too, so a place in the list is the event's index. The vessels
    // and mobs below are likewise listed whole.
    ordered_json events = ordered_json::array();
    for (int i = 0; i < eventCount; ++i) {
        const EventTable& e = g.events;
        events.push_back({{"active", e.eventActive[i]},
                          {"room", e.eventRoom[i]},
                          {"column", e.eventColumn[i]},
                          {"row", e.eventRow[i]},
                          {"step", e.eventStep[i]},
                          {"windowY", e.eventWindowY[i]},
                          {"group", e.eventGroup[i]}});
    }
    line["events"] = events;
    ordered_json vesselList = ordered_json::array();
    for (const Vessel& v : vessels) {
        vesselList.push_back(
            {{"active", v.active}, {"room", v.room}, {"column", v.column}, {"row", v.row}});
    }
    line["vessels"] = vesselList;
    ordered_json lines = ordered_json::array();
    // JSON strings must be UTF-8, while the window holds its lines in Shift JIS.
    for (const char* text : messageWindow.lines) lines.push_back(platform::shiftJisToUtf8(text));
    line["message"] = {{"state", messageWindow.state},
                       {"step", messageWindow.step},
                       {"halfWidth", messageWindow.halfWidth},
                       {"halfHeight", messageWindow.halfHeight},
                       {"centreY", messageWindow.centreY},
                       {"lines", lines}};
    ordered_json mobList = ordered_json::array();
    for (const Mob& m : mobs) {
        mobList.push_back({{"active", m.active},       {"room", m.room},
                           {"kind", m.kind},           {"x", m.x},
                           {"y", m.y},                 {"offsetX", m.offsetX},
                           {"offsetY", m.offsetY},     {"viewX", m.viewX},
                           {"viewY", m.viewY},         {"cellColumn", m.cellColumn},
                           {"cellRow", m.cellRow},     {"heading", m.heading},
                           {"animTick", m.animTick},   {"animFrame", m.animFrame},
                           {"speed", m.speed},         {"routeIndex", m.routeIndex},
                           {"routeLength", m.routeLength}, {"ready", m.ready},
                           {"stepRemaining", m.stepRemaining}, {"waitCounter", m.waitCounter},
                           {"noticed", m.noticed},     {"found", m.found}});
    }
    line["mobs"] = mobList;
    line["camera"] = {mobCameraX, mobCameraY};
    line["holdZ"] = keyHoldCounters[platform::keyZ];
    line["moviePlays"] = recording.moviePlays();
    line["music"] = {{"opening", recording.isPlaying(openingMusicFile)},
                     {"area", recording.isPlaying(areaMusicFile)}};
    // Without the request the key is absent, not an empty list. The draws are those of the last
    // pass run.
    if (withDraws) {
        ordered_json drawList = ordered_json::array();
        for (const auto& op : lastDraws) drawList.push_back(drawToJson(op));
        line["draws"] = drawList;
    }
    return line;
}
