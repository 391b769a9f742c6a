// The settings reader on arbitrary bytes: every value it hands out is in range, each
// problem is one line naming the file, and a save of changed settings into the same
// text reads back as exactly those settings. The key bindings it read are resolved by
// their names as the window does: every action keeps a key, and no key serves two. The
// same bytes as the player's settings file load as the text reads, and a save of the
// changed settings loads back as them.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "desktop/settings_file.h"
#include "platform/sdl/keys.h"

namespace {

std::filesystem::path folder;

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

// Equal but for the labels of the bindings, which name the file they came from.
bool sameValues(const Settings& a, const Settings& b) {
    if (a.display != b.display || a.language != b.language ||
        a.keyBindings.size() != b.keyBindings.size())
        return false;
    for (size_t i = 0; i < a.keyBindings.size(); ++i) {
        if (a.keyBindings[i].action != b.keyBindings[i].action ||
            a.keyBindings[i].keyNames != b.keyBindings[i].keyNames)
            return false;
    }
    return true;
}

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void checkFile(std::string_view text, const ParsedSettings& parsed, const Settings& changed) {
    SettingsFile file(folder);
    std::ofstream(file.path(), std::ios::binary).write(text.data(), text.size());
    check(sameValues(file.load(), parsed.settings));
    file.save(changed);
    if (!parsed.readable) {
        // A file that is not text is never overwritten.
        check(fileBytes(file.path()) == text);
        return;
    }
    SettingsFile again(folder);
    check(sameValues(again.load(), changed));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = std::filesystem::temp_directory_path() /
             ("kobbel-fuzz-settings-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ParsedSettings parsed = parseSettings(text, "f");
    checkInRange(parsed.settings);
    checkBindings(parsed.settings.keyBindings);
    for (const std::string& problem : parsed.problems) {
        check(problem.rfind("f:", 0) == 0);
        check(problem.find('\n') == std::string::npos);
    }
    // What F11 and a resize change, written into the player's own text.
    Settings changed = parsed.settings;
    changed.display.fullscreen = !changed.display.fullscreen;
    changed.display.windowSize = {320 + static_cast<int>(size % 1000),
                                  240 + static_cast<int>(size % 7)};
    checkFile(text, parsed, changed);
    if (!parsed.readable) {
        check(parsed.settings == Settings{} && parsed.problems.size() == 1);
        return 0;
    }
    const std::string saved = updateSettingsText(text, parsed.settings, changed);
    const ParsedSettings reread = parseSettings(saved, "f");
    check(reread.readable && reread.settings == changed);
    // Nothing changed: not one byte is rewritten.
    check(updateSettingsText(text, parsed.settings, parsed.settings) == text || text.empty());
    return 0;
}
