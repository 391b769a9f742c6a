// The key-script reader on arbitrary bytes (players attach key scripts to bug reports):
// it gives rules or a one-line message naming the line, and the frames the rules hold
// down, written out as the game records them and read back, are the same frames.

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/rules/key_script.h"

namespace {

void check(bool holds) {
    if (!holds) __builtin_trap();
}

// Frames compared after a round trip; rules may reach a billion frames.
constexpr int framesCompared = 400;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto rules = platform::parseKeyScript(text, error);
    if (!rules) {
        check(error.rfind("key script line ", 0) == 0);
        check(error.find('\n') == std::string::npos);
        return 0;
    }
    for (const platform::KeyRule& rule : *rules) {
        check(0 <= rule.from && rule.from <= rule.to && !rule.scanCodes.empty());
    }
    std::ostringstream written;
    platform::KeyScriptWriter writer(written);
    for (int frame = 0; frame < framesCompared; ++frame)
        writer.addFrame(platform::keysOfFrame(*rules, frame).data());
    writer.finish();
    const auto reread = platform::parseKeyScript(written.str(), error);
    check(reread.has_value());
    for (int frame = 0; frame <= framesCompared; ++frame) {
        check(platform::keysOfFrame(*reread, frame) ==
              (frame < framesCompared ? platform::keysOfFrame(*rules, frame)
                                      : std::array<std::uint8_t, 256>{}));
    }
    return 0;
}
