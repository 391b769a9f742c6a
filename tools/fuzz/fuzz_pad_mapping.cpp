// A controller mapping file (gamecontrollerdb.txt) from fuzzed bytes, read the way the
// game reads the player's file: each line checked, the ones taken handed to SDL. Each
// verdict on a bad line is one non-empty line of text.

#include <SDL.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/rules/pad_rules.h"
#include "platform/sdl/pads.h"

namespace {

std::string mappingFile;

void check(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mappingFile = (std::filesystem::temp_directory_path() /
                   ("kobbel-fuzz-pads-" + std::to_string(getpid()) + ".txt"))
                      .string();
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::ofstream(mappingFile, std::ios::binary).write(text.data(), text.size());
    platform::addMappingFile(mappingFile);
    for (size_t at = 0; at <= text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const platform::MappingLine line = platform::checkMappingLine(text.substr(at, end - at));
        check((line.kind == platform::MappingLine::Kind::bad) != line.problem.empty());
        check(line.problem.find('\n') == std::string::npos);
        at = end + 1;
    }
    // SDL keeps every mapping it took: start afresh now and then, so that memory stays flat.
    static int runs = 0;
    if (++runs % 4096 == 0) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    return 0;
}
