/*
 * Turns one frame of the game into one JSON object. traceLine starts from gameRecordsLine, which
 * copies the global records, then adds the movie count and music state from the session's back-end
 * and, on request, the draws, each converted by drawToJson. printedLine makes the text. The
 * globals are read at the moment of the call, so a line must be built before the next frame runs.
 * ordered_json keeps keys in the order they are inserted.
 */
#include "session/trace_lines.h"

#include "mobs/mob_motion.h"
#include "platform/text.h"
#include "records/game_state.h"
#include "records/key_hold.h"
#include "records/mob.h"
#include "shell/music.h"
#include "shell/scene.h"
#include "story/message_window.h"

using nlohmann::ordered_json;

// Writes only the fields that the draw's kind uses. Fill, circle and text assign a whole object at
// once; the kinds with a source add keys one by one, so that addSource can put src and cell
// straight after op.
ordered_json drawToJson(const platform::DrawOp& op) {
    using Kind = platform::DrawOp::Kind;
    ordered_json draw;
    const auto addSource = [&] {
        draw["src"] = op.src;
        // A negative cell leaves the key out; cell 0 is a real cell and is written.
        if (op.cell >= 0) draw["cell"] = op.cell;
    };
    switch (op.kind) {
        case Kind::fill:
            draw = {{"op", "fill"}, {"x1", op.x},  {"y1", op.y},
                    {"x2", op.x2},  {"y2", op.y2}, {"rgb", op.rgb}};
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
            // The eight numbers become four nested x, y pairs: points 2 and 3 make the second
            // pair.
            draw["pts"] = {{op.points[0], op.points[1]},
                           {op.points[2], op.points[3]},
                           {op.points[4], op.points[5]},
                           {op.points[6], op.points[7]}};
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
            draw = {{"op", "circle"}, {"x", op.x},     {"y", op.y},
                    {"r", op.radius}, {"rgb", op.rgb}, {"fill", op.filled}};
            break;
        case Kind::text:
            draw = {{"op", "text"},  {"font", op.createdFont ? "message" : "default"},
                    {"x", op.x},     {"y", op.y},
                    {"rgb", op.rgb}, {"text", op.text}};
            break;
    }
    return draw;
}

ordered_json gameRecordsLine(int frame) {
    const GameState& g = gameState;
    ordered_json line;
    line["frame"] = frame;
    // In a trace this is the scene after the pass: the title frame that sees Z reports scenePlay,
    // unless Escape sends it back.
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
    ordered_json events = ordered_json::array();
    // Turns the table's parallel arrays into one object per event. Inactive events are listed too,
    // so the position in the list stays the event's index.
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
    // The position in the list is the body number, so entry 2 is the box.
    for (const Vessel& v : vessels) {
        vesselList.push_back(
            {{"active", v.active}, {"room", v.room}, {"column", v.column}, {"row", v.row}});
    }
    line["vessels"] = vesselList;
    ordered_json lines = ordered_json::array();
    // The window's lines are Shift-JIS, while JSON strings must be UTF-8.
    for (const char* text : messageWindow.lines) lines.push_back(platform::shiftJisToUtf8(text));
    line["message"] = {
        {"state", messageWindow.state},         {"step", messageWindow.step},
        {"halfWidth", messageWindow.halfWidth}, {"halfHeight", messageWindow.halfHeight},
        {"centreY", messageWindow.centreY},     {"lines", lines}};
    ordered_json mobList = ordered_json::array();
    for (const Mob& m : mobs) {
        mobList.push_back({{"active", m.active},
                           {"room", m.room},
                           {"kind", m.kind},
                           {"x", m.x},
                           {"y", m.y},
                           {"offsetX", m.offsetX},
                           {"offsetY", m.offsetY},
                           {"viewX", m.viewX},
                           {"viewY", m.viewY},
                           {"cellColumn", m.cellColumn},
                           {"cellRow", m.cellRow},
                           {"heading", m.heading},
                           {"animTick", m.animTick},
                           {"animFrame", m.animFrame},
                           {"speed", m.speed},
                           {"routeIndex", m.routeIndex},
                           {"routeLength", m.routeLength},
                           {"ready", m.ready},
                           {"stepRemaining", m.stepRemaining},
                           {"waitCounter", m.waitCounter},
                           {"noticed", m.noticed},
                           {"found", m.found}});
    }
    line["mobs"] = mobList;
    line["camera"] = {mobCameraX, mobCameraY};
    line["holdZ"] = keyHoldCounters[platform::keyZ];
    return line;
}

ordered_json traceLine(const TraceSession& session, bool withDraws) {
    // framesRun counts finished frames, so the last one's index is one less: 0 after the first
    // frame, -1 if none has run.
    ordered_json line = gameRecordsLine(session.framesRun() - 1);
    line["moviePlays"] = session.backend().moviePlays();
    // Asks by file name, not by the handles in openingMusic and areaMusic.
    line["music"] = {{"opening", session.backend().isPlaying(openingMusicFile)},
                     {"area", session.backend().isPlaying(areaMusicFile)}};
    if (withDraws) {
        // Made an array up front, so that a frame without draws gives [] and not null.
        ordered_json drawList = ordered_json::array();
        for (const auto& op : session.draws()) drawList.push_back(drawToJson(op));
        line["draws"] = drawList;
    }
    return line;
}

std::string printedLine(const ordered_json& line) {
    // An indent of -1 keeps everything on one line, and false leaves non-ASCII text unescaped. The
    // replace handler writes U+FFFD for invalid UTF-8, where the default one would throw.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
