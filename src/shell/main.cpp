// The game: the real back-end, the content folder, and the main loop until the window
// is closed.

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/sdl_backend.h"
#include "shell/scene.h"

namespace {

bool holdsContent(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder / "Image", error) ||
           std::filesystem::is_directory(folder / u8"マップ", error);
}

// A game started from another folder would otherwise show an empty window in silence:
// it moves into the content folder beside the executable, or says where it looked.
void findContentFolder() {
    if (holdsContent(".")) return;
    const std::filesystem::path executable = platform::executableFolder();
    const std::filesystem::path candidates[] = {
        executable / "content",
        executable / ".." / "content",
        executable / ".." / "share" / "kobbel",
    };
    for (const auto& candidate : candidates) {
        if (!executable.empty() && holdsContent(candidate)) {
            std::error_code error;
            std::filesystem::current_path(candidate, error);
            if (!error) return;
        }
    }
    std::error_code error;
    const auto here = std::filesystem::current_path(error);
    std::fprintf(stderr,
                 "kobbel: no game content (Image/, マップ/) in %s or beside the executable in %s\n",
                 here.string().c_str(), (executable / "content").string().c_str());
}

}  // namespace

int main(int, char**) {
    findContentFolder();
    auto backend = platform::makeSdlBackend();
    platform::installBackend(backend.get());
    startUp();
    while (runMainLoopPass()) {
    }
    shutDownGame();
    return 0;
}
