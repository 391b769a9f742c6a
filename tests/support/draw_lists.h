#pragma once
// Picks operations out of the last frame's draw list, in the form the trace prints them,
// so that tests compare them with tables of expected draws.

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string_view>

#include "trace_session.h"

// The draws whose "op" is one of `ops`, in drawing order.
inline nlohmann::ordered_json drawsWithOp(const TraceSession& session,
                                          std::initializer_list<std::string_view> ops) {
    nlohmann::ordered_json picked = nlohmann::ordered_json::array();
    for (const auto& op : session.draws()) {
        nlohmann::ordered_json draw = drawToJson(op);
        const auto name = draw["op"].get<std::string>();
        for (std::string_view wanted : ops) {
            if (name == wanted) {
                picked.push_back(std::move(draw));
                break;
            }
        }
    }
    return picked;
}
