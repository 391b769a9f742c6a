// The real back-end's window, pixel by pixel: the game's own main loop on the SDL
// back-end with keys from a script, under SDL's dummy video driver (a window whose
// picture is a plain surface in memory) unless SDL_VIDEODRIVER names another, and the
// window's pixels read after chosen frames and after the movie. The pictures are written as PNGs or
// compared with earlier ones byte for byte. Usage: kobbel-window-pictures --keys FILE --frames
// N[,N...] [--movie FILE]
//                               [--window WxH | --fullscreen] [--smooth] [--name PREFIX]
//                               (--write DIR | --check DIR [--differing DIR])
//   Run from the content folder. Frame N is the key script's frame N; each picture is
//   DIR/frame-N.png, and the movie's picture DIR/movie.png (`--movie` plays FILE instead
//   of the game's movie, so a one-frame cut of it leaves the first frame on the screen).
//   `--differing` is where a picture that differs is written, for a look beside the other;
//   `--enlarge N` expects each pixel of the stored picture as N x N pixels.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/key_filter_backend.h"
#include "platform/rules/key_script.h"
#include "platform/sdl/backend.h"
#include "shell/scene.h"

namespace {

struct Options {
    std::string keys;
    std::set<int> frames;
    std::string movie;
    platform::DisplayOptions display{false, {640, 480}};
    std::string folder;
    std::string prefix;  // before each picture's name
    std::string differing;
    int enlarge = 1;
    bool write = false;
};

bool parse(int argc, char** argv, Options& options) {
    bool haveFolder = false;
    for (int i = 1; i < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--fullscreen" || name == "--smooth") {
            if (name == "--fullscreen") options.display.fullscreen = true;
            if (name == "--smooth") options.display.scale = platform::ScaleMode::smooth;
            --i;
            continue;
        }
        if (i + 1 == argc) return false;
        const std::string value = argv[i + 1];
        if (name == "--keys") {
            options.keys = value;
        } else if (name == "--frames") {
            for (size_t at = 0; at < value.size();) {
                const size_t comma = std::min(value.find(',', at), value.size());
                options.frames.insert(std::atoi(value.substr(at, comma - at).c_str()));
                at = comma + 1;
            }
        } else if (name == "--name") {
            options.prefix = value;
        } else if (name == "--enlarge") {
            options.enlarge = std::max(1, std::atoi(value.c_str()));
        } else if (name == "--differing") {
            options.differing = value;
        } else if (name == "--movie") {
            options.movie = value;
        } else if (name == "--window") {
            auto& size = options.display.windowSize;
            if (std::sscanf(value.c_str(), "%dx%d", &size.width, &size.height) != 2) return false;
        } else if (name == "--write" || name == "--check") {
            options.folder = value;
            options.write = name == "--write";
            haveFolder = true;
        } else {
            return false;
        }
    }
    return haveFolder && !options.keys.empty() && !options.frames.empty();
}

SDL_Window* gameWindow() {
    for (Uint32 id = 1; id < 64; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    }
    return nullptr;
}

// What the window shows now, as 24-bit RGB; null when there is no window. A window that
// an OpenGL renderer draws has no surface: its pixels are read back from OpenGL.
SDL_Surface* windowPicture() {
    SDL_Window* window = gameWindow();
    SDL_Renderer* renderer = window != nullptr ? SDL_GetRenderer(window) : nullptr;
    SDL_RendererInfo info;
    if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 &&
        (info.flags & SDL_RENDERER_SOFTWARE) == 0) {
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer, &width, &height);
        SDL_Surface* read =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
        if (read != nullptr && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24,
                                                    read->pixels, read->pitch) != 0) {
            SDL_FreeSurface(read);
            return nullptr;
        }
        return read;
    }
    SDL_Surface* shown = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    return shown != nullptr ? SDL_ConvertSurfaceFormat(shown, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
}

// The pixels that differ between two RGB24 pictures; -1 when their sizes differ.
long differingPixels(SDL_Surface* a, SDL_Surface* b, int& firstX, int& firstY) {
    if (a->w != b->w || a->h != b->h) return -1;
    long count = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* rowA =
            static_cast<const Uint8*>(a->pixels) + static_cast<ptrdiff_t>(y) * a->pitch;
        const auto* rowB =
            static_cast<const Uint8*>(b->pixels) + static_cast<ptrdiff_t>(y) * b->pitch;
        for (int x = 0; x < a->w; ++x) {
            if (std::memcmp(rowA + 3 * x, rowB + 3 * x, 3) == 0) continue;
            if (count++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    return count;
}

class Pictures {
public:
    explicit Pictures(const Options& options) : options(options) {}

    // Writes or checks the window's picture under `name`; false when it differs.
    bool take(const std::string& name) {
        const std::string file = options.folder + "/" + options.prefix + name + ".png";
        if (!rendererNamed) {
            // Says which renderer drew it, so that a test can tell it was the one it asked for.
            SDL_Window* window = gameWindow();
            SDL_Renderer* renderer = window != nullptr ? SDL_GetRenderer(window) : nullptr;
            SDL_RendererInfo info;
            if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0)
                std::printf("renderer: %s\n", info.name);
            rendererNamed = true;
        }
        SDL_Surface* picture = windowPicture();
        if (picture == nullptr) return fail(name + ": no window picture: " + SDL_GetError());
        bool same = true;
        if (options.write) {
            if (IMG_SavePNG(picture, file.c_str()) != 0) same = fail("cannot write " + file);
        } else {
            same = compare(name, file, picture);
        }
        SDL_FreeSurface(picture);
        return same;
    }
    int failures = 0;

private:
    bool rendererNamed = false;
    bool compare(const std::string& name, const std::string& file, SDL_Surface* picture) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        SDL_Surface* expected = loaded != nullptr
                                    ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0)
                                    : nullptr;
        SDL_FreeSurface(loaded);
        if (expected == nullptr) return fail("cannot read " + file);
        if (options.enlarge > 1) {
            SDL_Surface* enlarged = SDL_CreateRGBSurfaceWithFormat(0, expected->w * options.enlarge,
                                                                   expected->h * options.enlarge,
                                                                   24, SDL_PIXELFORMAT_RGB24);
            for (int y = 0; enlarged != nullptr && y < enlarged->h; ++y) {
                const auto* from = static_cast<const Uint8*>(expected->pixels) +
                                   static_cast<ptrdiff_t>(y / options.enlarge) * expected->pitch;
                auto* to = static_cast<Uint8*>(enlarged->pixels) +
                           static_cast<ptrdiff_t>(y) * enlarged->pitch;
                for (int x = 0; x < enlarged->w; ++x)
                    std::memcpy(to + 3 * x, from + 3 * (x / options.enlarge), 3);
            }
            SDL_FreeSurface(expected);
            expected = enlarged;
            if (expected == nullptr) return fail("cannot enlarge " + file);
        }
        int x = 0, y = 0;
        const long differing = differingPixels(picture, expected, x, y);
        SDL_FreeSurface(expected);
        if (differing == 0) {
            std::printf("same: %s\n", name.c_str());
            return true;
        }
        std::string written;
        if (!options.differing.empty()) {
            written = options.differing + "/" + options.prefix + name + ".png";
            written = IMG_SavePNG(picture, written.c_str()) == 0 ? "; shown in " + written : "";
        }
        if (differing < 0) return fail(name + ": the window's size differs" + written);
        return fail(name + ": " + std::to_string(differing) + " pixels differ, the first at (" +
                    std::to_string(x) + ", " + std::to_string(y) + ")" + written);
    }
    bool fail(const std::string& message) {
        std::printf("DIFFERENT: %s\n", message.c_str());
        ++failures;
        return false;
    }
    const Options& options;
};

// The keys of the script, and the movie's picture once it has been played.
class ScriptedWindow final : public platform::KeyFilterBackend {
public:
    ScriptedWindow(std::vector<platform::KeyRule> rules, const Options& options, Pictures& pictures)
        : KeyFilterBackend(
              platform::makeSdlBackend(options.display, {}, {}, platform::Pacing::asFastAsPossible),
              [rules = std::move(rules)](int frame, std::uint8_t keys[256]) {
                  const auto scripted = platform::keysOfFrame(rules, frame);
                  std::copy(scripted.begin(), scripted.end(), keys);
              }),
          movie(options.movie),
          pictures(pictures) {}
    void playMovie(const char* path) override {
        KeyFilterBackend::playMovie(movie.empty() ? path : movie.c_str());
        pictures.take("movie");
        moviePlayed = true;
    }
    bool moviePlayed = false;

private:
    std::string movie;
    Pictures& pictures;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: kobbel-window-pictures --keys FILE --frames N[,N...] [--movie FILE] "
                     "[--window WxH | --fullscreen] [--smooth] [--name PREFIX] (--write DIR | "
                     "--check DIR [--differing DIR])\n");
        return 2;
    }
    std::ifstream script(options.keys);
    std::string error;
    auto rules = platform::parseKeyScript(script, error);
    if (!script.is_open() || !rules) {
        std::fprintf(stderr, "kobbel-window-pictures: %s: %s\n", options.keys.c_str(),
                     error.c_str());
        return 2;
    }
    // The picture is drawn by the processor, as on a machine without a graphics device.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    Pictures pictures(options);
    auto backend = std::make_unique<ScriptedWindow>(std::move(*rules), options, pictures);
    ScriptedWindow& window = *backend;
    platform::installBackend(backend.get());
    startUp();
    const int last = *options.frames.rbegin();
    for (int frame = 0; frame <= last; ++frame) {
        if (!runMainLoopPass()) break;
        if (options.frames.count(window.frame()) != 0)
            pictures.take("frame-" + std::to_string(window.frame()));
    }
    const bool reachedLast = window.frame() >= last;
    shutDownGame();
    platform::installBackend(nullptr);
    if (!reachedLast) {
        std::printf("DIFFERENT: the game ended before frame %d\n", last);
        return 1;
    }
    if (!options.movie.empty() && !window.moviePlayed) {
        std::printf("DIFFERENT: no movie was played by frame %d\n", last);
        return 1;
    }
    return pictures.failures == 0 ? 0 : 1;
}
