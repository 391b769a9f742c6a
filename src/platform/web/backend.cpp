#include "platform/web/backend.h"

#include <emscripten.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/handle_slots.h"
#include "platform/rules/display.h"
#include "platform/rules/pad_rules.h"
#include "platform/text.h"
#include "platform/web/keys.h"

namespace platform::web {
namespace {

constexpr double presentsPerSecond = 60;  // two presents a frame: 30 frames a second

// clang-format off
EM_JS(int, jsStart, (), { return Module.backend.start(); });
EM_JS(void, jsClear, (), { Module.backend.clear(); });
EM_JS(void, jsFillRect, (int x, int y, int w, int h, int colour), {
    Module.backend.fillRect(x, y, w, h, colour);
});
EM_JS(int, jsLoadSheet, (const char* path, int key, int* width, int* height), {
    const loaded = Module.backend.loadSheet(UTF8ToString(path), key);
    HEAP32[width >> 2] = loaded[1];
    HEAP32[height >> 2] = loaded[2];
    return loaded[0];
});
EM_JS(void, jsSetImage, (int handle, int sheet, int x, int y, int w, int h), {
    Module.backend.setImage(handle, sheet, x, y, w, h);
});
EM_JS(void, jsReleaseImage, (int handle), { Module.backend.releaseImage(handle); });
EM_JS(void, jsDrawImage, (int handle, int x, int y), { Module.backend.drawImage(handle, x, y); });
EM_JS(void, jsDrawQuad, (int handle, const int* xs, const int* ys), {
    Module.backend.drawQuad(handle, HEAP32.subarray(xs >> 2, (xs >> 2) + 4),
                            HEAP32.subarray(ys >> 2, (ys >> 2) + 4));
});
EM_JS(int, jsCreateFont, (int size, int bold, int outline), {
    return Module.backend.createFont(size, !!bold, !!outline);
});
EM_JS(void, jsReleaseFont, (int font), { Module.backend.releaseFont(font); });
EM_JS(void, jsDrawText, (int x, int y, const char* text, int colour, int font), {
    Module.backend.drawText(x, y, UTF8ToString(text), colour, font);
});
EM_JS(char*, jsHeldCodes, (), {
    const held = Module.backend.heldCodes();
    const size = lengthBytesUTF8(held) + 1;
    const copy = _malloc(size);
    stringToUTF8(held, copy, size);
    return copy;
});
EM_JS(int, jsPads, (int* out, int capacity), {
    const pads = Module.backend.pads();
    const count = Math.min(pads.length, capacity);
    for (let i = 0; i < count; ++i) HEAP32[(out >> 2) + i] = pads[i];
    return count;
});
EM_JS(int, jsLoadSound, (const char* path, const char* name), {
    let bytes;
    try {
        bytes = FS.readFile(UTF8ToString(path));
    } catch (error) {
        return -1;
    }
    return Module.backend.loadSound(bytes, UTF8ToString(name));
});
EM_JS(void, jsPlaySound, (int sound), { Module.backend.playSound(sound); });
EM_JS(void, jsStopSound, (int sound), { Module.backend.stopSound(sound); });
EM_JS(int, jsStartMovie, (const char* stem), {
    return Module.backend.startMovie(UTF8ToString(stem)) ? 1 : 0;
});
EM_JS(int, jsMovieFrame, (), { return Module.backend.movieFrame() ? 1 : 0; });
EM_JS(int, jsPageClosed, (), { return Module.closed ? 1 : 0; });
EM_JS(int, jsPauseAtFrame, (), {
    return typeof Module.pauseAtFrame === 'number' ? Module.pauseAtFrame : -1;
});
EM_JS(void, jsTraceLine, (const char* line), { Module.traceLine(UTF8ToString(line)); });
EM_JS(void, jsTraceDone, (const char* error), {
    Module.traceDone(error ? UTF8ToString(error) : null);
});
// clang-format on

// Waits for the ticks of a 1/60 s clock, yielding to the browser at each one; far
// behind (a hidden tab, the movie), it starts afresh rather than catch up.
class PresentClock {
public:
    void waitForTick() {
        const double now = emscripten_get_now();
        if (ticks == 0 || now > due() + 1000 / presentsPerSecond) {
            base = now;
            ticks = 0;
        }
        emscripten_sleep(static_cast<unsigned>(std::max(0.0, due() - now)));
        ++ticks;
    }
    void restart() { ticks = 0; }

private:
    double due() const { return base + ticks * 1000 / presentsPerSecond; }
    double base = 0;
    long long ticks = 0;
};

// A file named relative to the working folder, as the content package names it.
std::string packagePath(const std::string& file) {
    if (!file.empty() && file[0] == '/') return file;
    char folder[1024];
    if (getcwd(folder, sizeof folder) == nullptr) return file;
    std::string path(folder);
    if (path.back() != '/') path += '/';
    return path + file;
}

std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

class WebBackend final : public Backend {
public:
    explicit WebBackend(WebOptions options) : options(std::move(options)) {}

    int initialise() override {
        if (started) return 0;
        if (jsStart() != 0) return -1;
        std::vector<std::string> problems;
        bindings = resolveBindings(options.bindings, keyForName, defaultKeyBindings(), problems);
        for (const std::string& problem : problems)
            std::fprintf(stderr, "kobbel: %s\n", problem.c_str());
        started = true;
        jsClear();
        return 0;
    }
    void shutDown() override { started = false; }
    void setTransparentColour(int red, int green, int blue) override {
        transparent = static_cast<int>(makeColour(red, green, blue));
    }
    int present() override {
        if (!started || jsPageClosed() != 0) return -1;
        if (options.fast) {
            // A yield every few milliseconds keeps the page alive without slowing the run.
            if (emscripten_get_now() - lastYield > 8) {
                emscripten_sleep(0);
                lastYield = emscripten_get_now();
            }
        } else {
            clock.waitForTick();
        }
        // A test may hold the game once a frame has been drawn, to look at it.
        while (jsPauseAtFrame() >= 0 && pumps - 1 >= jsPauseAtFrame()) emscripten_sleep(20);
        return 0;
    }
    int pumpMessages() override {
        if (!started || jsPageClosed() != 0) return -1;
        ++pumps;
        readFrameKeys();
        return 0;
    }
    int clearScreen() override {
        if (!started) return -1;
        jsClear();
        return 0;
    }

    void fillRect(int x1, int y1, int x2, int y2, Colour colour) override {
        const int w = std::abs(x2 - x1), h = std::abs(y2 - y1);
        if (started && w != 0 && h != 0)
            jsFillRect(std::min(x1, x2), std::min(y1, y2), w, h, static_cast<int>(colour));
    }
    void drawImage(int x, int y, int image) override {
        if (live(image)) jsDrawImage(image, x, y);
    }
    void drawImageOnQuad(const int xs[4], const int ys[4], int image) override {
        if (live(image)) jsDrawQuad(image, xs, ys);
    }
    void drawImageAboutPivot(int x, int y, int pivotX, int pivotY, int image) override {
        if (live(image)) jsDrawImage(image, x - pivotX, y - pivotY);
    }
    void drawImageCentred(int x, int y, int image) override {
        if (live(image))
            jsDrawImage(image, x - sizes[image].width / 2, y - sizes[image].height / 2);
    }
    void drawCircle(int x, int y, int radius, Colour colour, bool filled) override;
    void drawText(int x, int y, const char* text, Colour colour, int font) override {
        if (!started || text == nullptr || text[0] == '\0') return;
        if (font != -1 && (font < 0 || font >= static_cast<int>(fonts.size()) || !fonts[font]))
            return;
        jsDrawText(x, y, shiftJisToUtf8(text).c_str(), static_cast<int>(colour), font);
    }

    int createFont(const char*, int size, int thickness, int fontType) override {
        if (!started || size <= 0) return -1;
        // The page has one face, the message font: every face name asks for it.
        const int font = jsCreateFont(size, thickness >= 6 ? 1 : 0, hasOutline(fontType) ? 1 : 0);
        if (font >= static_cast<int>(fonts.size())) fonts.resize(font + 1);
        fonts[font] = true;
        return font;
    }
    void releaseFont(int font) override {
        if (font < 0 || font >= static_cast<int>(fonts.size()) || !fonts[font]) return;
        fonts[font] = false;
        jsReleaseFont(font);
    }

    bool isKeyDown(int scanCode) override {
        return scanCode >= 0 && scanCode < 256 && frameKeys[scanCode] != 0;
    }
    void readAllKeys(std::uint8_t keys[256]) override {
        std::copy(frameKeys.begin(), frameKeys.end(), keys);
    }

    int loadImage(const char* path) override {
        if (!started || path == nullptr) return -1;
        int width = 0, height = 0;
        const int sheet = loadSheet(path, width, height);
        if (sheet < 0) return -1;
        return store(sheet, 0, 0, width, height);
    }
    void loadImageGrid(const char* path, int total, int across, int down, int cellWidth,
                       int cellHeight, int* handles) override {
        if (!started || path == nullptr || across <= 0 || down <= 0 || cellWidth <= 0 ||
            cellHeight <= 0)
            return;
        int width = 0, height = 0;
        const int sheet = loadSheet(path, width, height);
        if (sheet < 0 || width < across * cellWidth || height < down * cellHeight) return;
        for (int i = 0; i < total && i < across * down; ++i)
            handles[i] = store(sheet, cellWidth * (i % across), cellHeight * (i / across),
                               cellWidth, cellHeight);
    }
    void releaseImage(int image) override {
        if (!live(image)) return;
        sizes[image] = {};
        jsReleaseImage(image);
    }

    int loadSound(const char* path) override {
        if (!started || path == nullptr) return -1;
        const std::string file = contentFilePath(path);
        const int sound = jsLoadSound(packagePath(file).c_str(), baseName(file).c_str());
        if (sound < 0) return -1;
        if (sound >= static_cast<int>(playing.size())) playing.resize(sound + 1);
        playing[sound] = false;
        return sound;
    }
    void playSoundLooped(int sound) override {
        if (!knownSound(sound)) return;
        playing[sound] = true;
        jsPlaySound(sound);
    }
    // What the game asked for: a looped sound plays until it is stopped, as on the
    // desktop, whether or not the browser has decoded it yet.
    int soundState(int sound) override {
        if (!knownSound(sound)) return -1;
        return playing[sound] ? 1 : 0;
    }
    void stopSound(int sound) override {
        if (!knownSound(sound)) return;
        playing[sound] = false;
        jsStopSound(sound);
    }

    void playMovie(const char* path) override {
        if (!started || path == nullptr) return;
        std::string stem = baseName(contentFilePath(path));
        stem = stem.substr(0, stem.find_last_of('.'));
        if (jsStartMovie(stem.c_str()) == 0) return;
        while (jsPageClosed() == 0 && jsMovieFrame() != 0) emscripten_sleep(16);
        clock.restart();
    }

private:
    struct Size {
        int width = 0, height = 0;
        explicit operator bool() const { return width > 0 && height > 0; }
    };

    static bool hasOutline(int fontType) {
        // The outlined face types of the game's font call, anti-aliased or not.
        return fontType >= 0 && (fontType & 0x01) != 0;
    }
    bool live(int image) const {
        return started && image >= 0 && image < static_cast<int>(sizes.size()) && sizes[image];
    }
    bool knownSound(int sound) const {
        return sound >= 0 && sound < static_cast<int>(playing.size());
    }
    int loadSheet(const char* path, int& width, int& height) {
        const std::string file = packagePath(contentFilePath(path));
        return jsLoadSheet(file.c_str(), transparent ? *transparent : -1, &width, &height);
    }
    int store(int sheet, int x, int y, int width, int height) {
        const int handle = storeInFreeSlot(sizes, Size{width, height});
        jsSetImage(handle, sheet, x, y, width, height);
        return handle;
    }
    void readFrameKeys();

    WebOptions options;
    bool started = false;
    std::optional<int> transparent;
    std::vector<Size> sizes;  // per image handle; empty once released
    std::vector<bool> fonts;
    std::vector<bool> playing;
    KeyBindings bindings;
    std::array<std::uint8_t, 256> frameKeys{};
    PresentClock clock;
    int pumps = 0;  // the frames begun
    double lastYield = 0;
};

void WebBackend::drawCircle(int x, int y, int radius, Colour colour, bool filled) {
    if (!started || radius < 0) return;
    const long long r2 = static_cast<long long>(radius) * radius;
    // Half width of each scan line: the widest dx with dx² + dy² <= r², as the desktop
    // draws it.
    std::vector<int> half(static_cast<size_t>(radius) + 1);
    for (int dy = 0, dx = radius; dy <= radius; ++dy) {
        while (dx > 0 && static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy > r2)
            --dx;
        half[dy] = dx;
    }
    const int rgb = static_cast<int>(colour);
    for (int dy = -radius; dy <= radius; ++dy) {
        const int h = half[std::abs(dy)];
        if (filled) {
            jsFillRect(x - h, y + dy, 2 * h + 1, 1, rgb);
            continue;
        }
        const int inner = std::abs(dy) < radius ? half[std::abs(dy) + 1] : 0;
        const int run = std::max(1, h - inner);
        jsFillRect(x - h, y + dy, run, 1, rgb);
        jsFillRect(x + h - run + 1, y + dy, run, 1, rgb);
    }
}

// The keyboard through the player's bindings, then the pads by the desktop's rules: the
// d-pad and the left stick are the arrows, A and Start are Z, Back is Esc.
void WebBackend::readFrameKeys() {
    frameKeys.fill(0);
    std::vector<int> held;
    if (char* codes = jsHeldCodes()) {
        std::string list(codes);
        free(codes);
        size_t start = 0;
        while (start <= list.size()) {
            const size_t comma = std::min(list.find(',', start), list.size());
            const std::string_view code = std::string_view(list).substr(start, comma - start);
            // The page's touch buttons name the game's actions.
            const int touched = code.starts_with("Touch:") ? gameActionIndex(code.substr(6)) : -1;
            if (touched >= 0) frameKeys[gameActions()[touched].scanCode] = 1;
            if (const int key = keyForCode(code)) held.push_back(key);
            start = comma + 1;
        }
    }
    for (int action = 0; action < gameActionCount; ++action) {
        for (int key : bindings[action]) {
            if (key > 0 && std::find(held.begin(), held.end(), key) != held.end())
                frameKeys[gameActions()[action].scanCode] = 1;
        }
    }
    constexpr int padCapacity = 3 * 8;
    int pads[padCapacity];
    const int count = jsPads(pads, padCapacity);
    // The standard mapping's button numbers.
    constexpr std::pair<int, int> buttons[] = {{0, keyZ},     {9, keyZ},     {8, keyEscape},
                                               {12, keyUp},   {13, keyDown}, {14, keyLeft},
                                               {15, keyRight}};
    for (int i = 0; i + 2 < count; i += 3) {
        for (const auto& [button, key] : buttons) {
            if ((pads[i] >> button) & 1) frameKeys[key] = 1;
        }
        if (const int arrow = stickArrow(pads[i + 1], pads[i + 2])) frameKeys[arrow] = 1;
    }
}

}  // namespace

std::unique_ptr<Backend> makeWebBackend(WebOptions options) {
    return std::make_unique<WebBackend>(std::move(options));
}

void sendTraceLine(const std::string& line) { jsTraceLine(line.c_str()); }
void finishTrace(const char* error) { jsTraceDone(error); }

std::function<std::string()>& recordsSource() {
    static std::function<std::string()> source;
    return source;
}

void reportRecords(std::function<std::string()> records) { recordsSource() = std::move(records); }

}  // namespace platform::web

// The game's records as one JSON line, null before the game runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kobbelRecords() {
    static std::string line;
    if (!platform::web::recordsSource()) return nullptr;
    line = platform::web::recordsSource()();
    return line.c_str();
}

// Where the page puts the picture in an area of the given size (device pixels), by the
// desktop's scaling rule: x, y, width and height into `rect`.
extern "C" EMSCRIPTEN_KEEPALIVE void kobbelPictureRect(int width, int height, int smooth,
                                                       int* rect) {
    const platform::Rect picture = platform::pictureRect(
        {width, height}, smooth != 0 ? platform::ScaleMode::smooth : platform::ScaleMode::integer);
    rect[0] = picture.x;
    rect[1] = picture.y;
    rect[2] = picture.width;
    rect[3] = picture.height;
}

