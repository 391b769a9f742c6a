// The game: the real back-end, the content folder, and the main loop until the window
// is closed.

#include "platform/sdl_backend.h"
#include "shell/data_folder.h"
#include "shell/scene.h"

int main(int, char**) {
    enterContentFolder(platform::executableFolder());
    auto backend = platform::makeSdlBackend();
    platform::installBackend(backend.get());
    startUp();
    while (runMainLoopPass()) {
    }
    shutDownGame();
    return 0;
}
