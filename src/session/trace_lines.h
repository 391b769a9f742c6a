#pragma once
// The trace's JSON: one line a frame with every game record, and the frame's draws when
// asked. Other programs parse these lines, so fields are only ever added.

#include <nlohmann/json.hpp>
#include <string>

#include "platform/draw_list.h"
#include "session/trace_session.h"

// The game records of a frame (every field but the movie, the music and the draws),
// which read the same on any back-end.
nlohmann::ordered_json gameRecordsLine(int frame);
nlohmann::ordered_json drawToJson(const platform::DrawOp& op);
// The whole line of the frame the session ran last.
nlohmann::ordered_json traceLine(const TraceSession& session, bool withDraws);
// A line as printed: compact, bytes that are not UTF-8 replaced.
std::string printedLine(const nlohmann::ordered_json& line);
