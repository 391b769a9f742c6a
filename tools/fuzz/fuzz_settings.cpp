// The settings reader on arbitrary bytes: every value it hands out is in range, each
// problem is one line naming the file, and a save of changed settings into the same
// text reads back as exactly those settings. The key bindings it read are resolved by
// their names as the window does: every action keeps a key, and no key serves two.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "desktop/settings.h"
#include "platform/sdl/keys.h"

namespace {

void check(bool holds) {
    if (!holds) __builtin_trap();
}

void checkInRange(const Settings& settings) {
    const platform::DisplayOptions& display = settings.display;
    check(display.musicVolume >= 0 && display.musicVolume <= 100);
    const platform::Size size = display.windowSize;
    check(size == platform::Size{} ||
          (size.width >= platform::minimumWindowWidth && size.width <= 16384 &&
           size.height >= platform::minimumWindowHeight && size.height <= 16384));
}

void checkBindings(const std::vector<platform::BindingEntry>& entries) {
    std::vector<std::string> problems;
    const platform::KeyBindings bound = platform::resolveBindings(
        entries, platform::keyForName, platform::defaultKeyBindings(), problems);
    std::vector<int> seen;
    for (const std::vector<int>& keys : bound) {
        check(!keys.empty());
        for (const int key : keys) {
            check(key > 0 && std::find(seen.begin(), seen.end(), key) == seen.end());
            seen.push_back(key);
        }
    }
    for (const std::string& problem : problems) {
        check(problem.rfind("f:", 0) == 0);
        check(problem.find('\n') == std::string::npos);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ParsedSettings parsed = parseSettings(text, "f");
    checkInRange(parsed.settings);
    checkBindings(parsed.settings.keyBindings);
    for (const std::string& problem : parsed.problems) {
        check(problem.rfind("f:", 0) == 0);
        check(problem.find('\n') == std::string::npos);
    }
    if (!parsed.readable) {
        check(parsed.settings == Settings{} && parsed.problems.size() == 1);
        return 0;
    }
    // What F11 and a resize change, written into the player's own text.
    Settings changed = parsed.settings;
    changed.display.fullscreen = !changed.display.fullscreen;
    changed.display.windowSize = {320 + static_cast<int>(size % 1000),
                                  240 + static_cast<int>(size % 7)};
    const std::string saved = updateSettingsText(text, parsed.settings, changed);
    const ParsedSettings reread = parseSettings(saved, "f");
    check(reread.readable && reread.settings == changed);
    // Nothing changed: not one byte is rewritten.
    check(updateSettingsText(text, parsed.settings, parsed.settings) == text || text.empty());
    return 0;
}
