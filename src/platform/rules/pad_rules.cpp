/*
 * Turns stick positions into arrow keys and browser pad bits into the platform's own button bits,
 * and judges lines of a controller mapping file. The three paths are independent and keep no
 * state. checkMappingLine first drops comments and lines for other platforms, then checks the GUID
 * and the field count, and last the fields with isElement and isInput, returning at the first
 * problem.
 */
#include "platform/rules/pad_rules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/platform.h"
#include "platform/rules/game_actions.h"

namespace platform {

int stickArrow(int x, int y) {
    // At x = y = -32768 the sum is 2147483648, one more than a 32-bit int holds, hence the 64
    // bits.
    const std::int64_t squared = std::int64_t{x} * x + std::int64_t{y} * y;
    // Both axes count together: x = y = 6000 gives 72000000 against 67108864, so the stick is
    // pushed although neither axis reaches 8192.
    if (squared < std::int64_t{stickDeadZone} * stickDeadZone) return 0;
    if (std::abs(x) >= std::abs(y)) return x < 0 ? keyLeft : keyRight;
    return y < 0 ? keyUp : keyDown;
}

std::uint32_t padButtonsOfStandardMapping(std::uint32_t standardButtons) {
    // The standard mapping's buttons in its order; the triggers have none.
    static constexpr std::array<const char*, 17> standard = {
        "a",     "b",      "x",      "y",       "leftshoulder", "rightshoulder",
        nullptr, nullptr,  "back",   "start",   "leftstick",    "rightstick",
        "dpup",  "dpdown", "dpleft", "dpright", "guide"};
    std::uint32_t buttons = 0;
    for (size_t i = 0; i < standard.size(); ++i) {
        // Bits 6 and 7 have null names and must be skipped before padButtonIndex is asked; bits
        // from 17 up are never looked at.
        if (standard[i] == nullptr || ((standardButtons >> i) & 1) == 0) continue;
        buttons |= std::uint32_t{1} << padButtonIndex(standard[i]);
    }
    return buttons;
}

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Empty fields are kept, so "a,,b" gives three parts and even an empty line gives one, which is
// why checkMappingLine can read parts[0]. The views point into the caller's text, which must
// outlive them.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> parts;
    while (true) {
        const auto comma = line.find(',');
        parts.push_back(line.substr(0, comma));
        if (comma == line.npos) return parts;
        line.remove_prefix(comma + 1);
    }
}

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

// b3, h0.4, a2, +a1, -a5, a2~ : a button, a hat's bit, an axis or half of one.
bool isInput(std::string_view value) {
    if (value.size() < 2) return false;
    if (value.front() == 'b') return allDigits(value.substr(1));
    if (value.front() == 'h') {
        const auto dot = value.find('.');
        return dot != value.npos && allDigits(value.substr(1, dot - 1)) &&
               allDigits(value.substr(dot + 1));
    }
    // Only axes may carry a sign or '~': +a1 is reduced to a1 and accepted, while +b3 becomes b3
    // and fails the test for 'a'.
    if (value.front() == '+' || value.front() == '-') value.remove_prefix(1);
    if (!value.empty() && value.back() == '~') value.remove_suffix(1);
    // The size is tested before front() is called, since a value such as +~ is empty by now.
    return value.size() >= 2 && value.front() == 'a' && allDigits(value.substr(1));
}

// A mapping names the pad's buttons (game_actions.h) and these axes.
constexpr std::array<std::string_view, 6> axes = {
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger",
};

bool isElement(std::string_view name) {
    return std::find(axes.begin(), axes.end(), name) != axes.end() ||
           std::find(padButtonNames().begin(), padButtonNames().end(), name) !=
               padButtonNames().end();
}

}  // namespace

MappingLine checkMappingLine(std::string_view line, std::string_view thisPlatform) {
    line = trimmed(line);
    if (line.empty() || line.front() == '#') return {};
    const auto parts = fields(line);
    // Lines for other platforms are someone else's concern, even when they are wrong.
    for (const std::string_view part : parts) {
        const std::string_view field = trimmed(part);
        // substr(9) would throw on a shorter field, but it runs only once the nine-character
        // prefix has matched.
        if (field.substr(0, 9) == "platform:" && field.substr(9) != thisPlatform) return {};
    }
    const auto bad = [](std::string problem) {
        return MappingLine{MappingLine::Kind::bad, std::move(problem)};
    };
    const std::string_view guid = parts[0];
    if (guid.size() != 32 || !std::all_of(guid.begin(), guid.end(),
                                          [](unsigned char c) { return std::isxdigit(c) != 0; }))
        return bad("the first field is not a 32-digit hexadecimal GUID");
    // A line that ends right after the name's comma passes here with an empty third field and is
    // caught by anyElement below.
    if (parts.size() < 3) return bad("no name and mapping after the GUID");
    bool anyElement = false;
    for (size_t i = 2; i < parts.size(); ++i) {
        const std::string_view part = trimmed(parts[i]);
        if (part.empty()) continue;
        const auto colon = part.find(':');
        if (colon == part.npos) return bad("'" + std::string(part) + "' is not NAME:VALUE");
        std::string_view name = part.substr(0, colon);
        const std::string_view value = part.substr(colon + 1);
        // Half an axis as an element ("+leftx:b1") and newer fields SDL ignores are fine.
        if (!name.empty() && (name.front() == '+' || name.front() == '-')) name.remove_prefix(1);
        // An unknown name is skipped before its value is checked, so it can neither fail the line
        // nor count as a mapping.
        if (!isElement(name)) continue;
        if (!isInput(value))
            return bad("'" + std::string(part) + "' does not name a button, hat or axis");
        anyElement = true;
    }
    if (!anyElement) return bad("no button, hat or axis is mapped");
    return {MappingLine::Kind::use, {}};
}

}  // namespace platform
