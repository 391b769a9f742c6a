// The web back-end's answers to the game's calls: drawing, images, fonts, sounds and the
// movie by the shared rules (circle spans, sheet cells, text style), the frame's keys from
// FrameInput, and the presents kept to the frame clock while yielding to the browser.
#include "platform/web/backend.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/handle_slots.h"
#include "platform/rules/circle_spans.h"
#include "platform/rules/frame_clock.h"
#include "platform/rules/sheet_cells.h"
#include "platform/rules/text_style.h"
#include "platform/text.h"
#include "platform/web/browser.h"
#include "platform/web/frame_input.h"

namespace platform::web {
namespace {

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
        if (browser::start() != 0) return -1;
        for (const std::string& problem : input.bind(options.bindings, options.padBindings))
            std::fprintf(stderr, "kobbel: %s\n", problem.c_str());
        started = true;
        browser::clear();
        return 0;
    }
    void shutDown() override { started = false; }
    void setTransparentColour(int red, int green, int blue) override {
        transparent = static_cast<int>(makeColour(red, green, blue));
    }
    int present() override {
        if (!started || browser::pageClosed()) return -1;
        // No frame runs while the page is hidden or a dialog of the page is open; the clock
        // starts afresh after.
        while (browser::paused() && !browser::pageClosed()) browser::sleep(50);
        if (options.fast) {
            // A yield every few milliseconds keeps the page alive without slowing the run.
            if (browser::now() - lastYield > 8) {
                browser::sleep(0);
                lastYield = browser::now();
            }
        } else {
            // Microseconds, so the ticks do not drift by a truncated millisecond each.
            const double due = static_cast<double>(clock.nextTick(
                                   static_cast<std::int64_t>(browser::now() * 1000))) /
                               1000;
            browser::sleep(due - browser::now());
        }
        input.pollPads();
        // A test may hold the game once a frame has been drawn, to look at it.
        while (browser::pauseAtFrame() >= 0 && pumps - 1 >= browser::pauseAtFrame())
            browser::sleep(20);
        return 0;
    }
    int pumpMessages() override {
        if (!started || browser::pageClosed()) return -1;
        ++pumps;
        frameKeys.fill(0);
        input.read(frameKeys.data());
        return 0;
    }
    int clearScreen() override {
        if (!started) return -1;
        browser::clear();
        return 0;
    }

    void fillRect(int x1, int y1, int x2, int y2, Colour colour) override {
        const int w = std::abs(x2 - x1), h = std::abs(y2 - y1);
        if (started && w != 0 && h != 0)
            browser::fillRect(std::min(x1, x2), std::min(y1, y2), w, h, static_cast<int>(colour));
    }
    void drawImage(int x, int y, int image) override {
        if (live(image)) browser::drawImage(image, x, y);
    }
    void drawImageOnQuad(const int xs[4], const int ys[4], int image) override {
        if (live(image)) browser::drawQuad(image, xs, ys);
    }
    void drawImageAboutPivot(int x, int y, int pivotX, int pivotY, int image) override {
        if (live(image)) browser::drawImage(image, x - pivotX, y - pivotY);
    }
    void drawImageCentred(int x, int y, int image) override {
        if (live(image))
            browser::drawImage(image, x - sizes[image].width / 2, y - sizes[image].height / 2);
    }
    void drawCircle(int x, int y, int radius, Colour colour, bool filled) override {
        if (!started) return;
        for (const Span& span : circleSpans(x, y, radius, filled))
            browser::fillRect(span.x, span.y, span.width, 1, static_cast<int>(colour));
    }
    void drawText(int x, int y, const char* text, Colour colour, int font) override {
        if (!started || text == nullptr || text[0] == '\0') return;
        if (font != -1 && (font < 0 || font >= static_cast<int>(fonts.size()) || !fonts[font]))
            return;
        browser::drawText(x, y, shiftJisToUtf8(text), static_cast<int>(colour), font);
    }

    int createFont(const char*, int size, int thickness, int fontType) override {
        if (!started || size <= 0) return -1;
        // The page has one face, the message font: every face name asks for it.
        const TextStyle style = textStyleOf(thickness, fontType);
        const int font = browser::createFont(size, style.bold, style.outline);
        if (font >= static_cast<int>(fonts.size())) fonts.resize(font + 1);
        fonts[font] = true;
        return font;
    }
    void releaseFont(int font) override {
        if (font < 0 || font >= static_cast<int>(fonts.size()) || !fonts[font]) return;
        fonts[font] = false;
        browser::releaseFont(font);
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
        return store(sheet, {0, 0, width, height});
    }
    void loadImageGrid(const char* path, int total, int across, int down, int cellWidth,
                       int cellHeight, int* handles) override {
        if (!started || path == nullptr) return;
        int width = 0, height = 0;
        const int sheet = loadSheet(path, width, height);
        if (sheet < 0) return;
        const std::vector<CellRect> cells =
            sheetCells(width, height, total, across, down, cellWidth, cellHeight);
        for (size_t i = 0; i < cells.size(); ++i) handles[i] = store(sheet, cells[i]);
    }
    void releaseImage(int image) override {
        if (!live(image)) return;
        sizes[image] = {};
        browser::releaseImage(image);
    }

    int loadSound(const char* path) override {
        if (!started || path == nullptr) return -1;
        const std::string file = contentFilePath(path);
        const int sound = browser::loadSound(packagePath(file), baseName(file));
        if (sound < 0) return -1;
        if (sound >= static_cast<int>(playing.size())) playing.resize(sound + 1);
        playing[sound] = false;
        return sound;
    }
    void playSoundLooped(int sound) override {
        if (!knownSound(sound)) return;
        playing[sound] = true;
        browser::playSound(sound);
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
        browser::stopSound(sound);
    }

    void playMovie(const char* path) override {
        if (!started || path == nullptr) return;
        std::string stem = baseName(contentFilePath(path));
        stem = stem.substr(0, stem.find_last_of('.'));
        if (!browser::startMovie(stem)) return;
        while (!browser::pageClosed() && browser::movieFrame()) browser::sleep(16);
        clock.restart();
    }

private:
    struct Size {
        int width = 0, height = 0;
        explicit operator bool() const { return width > 0 && height > 0; }
    };

    bool live(int image) const {
        return started && image >= 0 && image < static_cast<int>(sizes.size()) && sizes[image];
    }
    bool knownSound(int sound) const {
        return sound >= 0 && sound < static_cast<int>(playing.size());
    }
    int loadSheet(const char* path, int& width, int& height) {
        return browser::loadSheet(packagePath(contentFilePath(path)),
                                  transparent ? *transparent : -1, width, height);
    }
    int store(int sheet, const CellRect& cell) {
        const int handle = storeInFreeSlot(sizes, Size{cell.width, cell.height});
        browser::setImage(handle, sheet, cell.left, cell.top, cell.width, cell.height);
        return handle;
    }

    WebOptions options;
    bool started = false;
    std::optional<int> transparent;
    std::vector<Size> sizes;  // per image handle; empty once released
    std::vector<bool> fonts;
    std::vector<bool> playing;
    FrameInput input;
    std::array<std::uint8_t, 256> frameKeys{};
    FrameClock clock{1000000};  // in microseconds
    int pumps = 0;              // the frames begun
    double lastYield = 0;
};

}  // namespace

std::unique_ptr<Backend> makeWebBackend(WebOptions options) {
    return std::make_unique<WebBackend>(std::move(options));
}

}  // namespace platform::web
