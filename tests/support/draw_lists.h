#pragma once
// Picks operations out of the last frame's draw list, in the form the trace prints them,
// so that tests compare them with tables of expected draws.

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "session/trace_lines.h"

// The draws whose "op" is one of `ops`, in drawing order.
inline nlohmann::ordered_json drawsWithOp(const TraceSession& session,
                                          std::initializer_list<std::string_view> ops) {
    nlohmann::ordered_json picked = nlohmann::ordered_json::array();
    using Kind = platform::DrawOp::Kind;
    static constexpr std::pair<Kind, std::string_view> names[] = {
        {Kind::fill, "fill"},   {Kind::image, "image"},   {Kind::quad, "quad"},
        {Kind::pivot, "pivot"}, {Kind::centre, "centre"}, {Kind::circle, "circle"},
        {Kind::text, "text"}};
    for (const auto& op : session.draws()) {
        std::string_view name;
        for (const auto& [kind, kindName] : names) {
            if (kind == op.kind) name = kindName;
        }
        for (std::string_view wanted : ops) {
            if (name == wanted) {
                picked.push_back(drawToJson(op));
                break;
            }
        }
    }
    return picked;
}
