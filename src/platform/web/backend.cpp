// The web back-end's answers to the game's calls: drawing, images, fonts, sounds and the
// movie by the shared rules (circle spans, sheet cells, text style), the frame's keys from
// FrameInput, and the presents kept to the frame clock while yielding to the browser.
#include "platform/web/backend.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/rules/circle_spans.h"
#include "platform/rules/frame_clock.h"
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

    void draw(std::vector<DrawOp>&& draws) override {
        if (!started) return;
        for (const DrawOp& op : draws) drawOne(op);
    }
    std::optional<ImageSize> openImage(const std::string& file,
                                       std::optional<Colour> key) override {
        if (!started) return std::nullopt;
        const int keyColour = key ? static_cast<int>(*key) : -1;
        auto found = sheets.find({file, keyColour});
        if (found == sheets.end()) {
            Sheet sheet;
            sheet.number =
                browser::loadSheet(packagePath(file), keyColour, sheet.width, sheet.height);
            found = sheets.emplace(std::make_pair(file, keyColour), sheet).first;
        }
        if (found->second.number < 0) return std::nullopt;
        return ImageSize{found->second.width, found->second.height};
    }

    bool isKeyDown(int scanCode) override {
        return scanCode >= 0 && scanCode < 256 && frameKeys[scanCode] != 0;
    }
    void readAllKeys(std::uint8_t keys[256]) override {
        std::copy(frameKeys.begin(), frameKeys.end(), keys);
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
    struct Sheet {
        int number = -1, width = 0, height = 0;
    };

    static int colourOf(const DrawOp& op) {
        return static_cast<int>(makeColour(op.rgb[0], op.rgb[1], op.rgb[2]));
    }
    void drawOne(const DrawOp& op) {
        switch (op.kind) {
            case DrawOp::Kind::fill: {
                const int w = std::abs(op.x2 - op.x), h = std::abs(op.y2 - op.y);
                if (w != 0 && h != 0)
                    browser::fillRect(std::min(op.x, op.x2), std::min(op.y, op.y2), w, h,
                                      colourOf(op));
                break;
            }
            case DrawOp::Kind::image:
                browser::drawImage(partOf(op), op.x, op.y);
                break;
            case DrawOp::Kind::quad: {
                const int xs[4] = {op.points[0], op.points[2], op.points[4], op.points[6]};
                const int ys[4] = {op.points[1], op.points[3], op.points[5], op.points[7]};
                browser::drawQuad(partOf(op), xs, ys);
                break;
            }
            case DrawOp::Kind::pivot:
                browser::drawImage(partOf(op), op.x - op.pivotX, op.y - op.pivotY);
                break;
            case DrawOp::Kind::centre:
                browser::drawImage(partOf(op), op.x - op.srcWidth / 2, op.y - op.srcHeight / 2);
                break;
            case DrawOp::Kind::circle:
                for (const Span& span : circleSpans(op.x, op.y, op.radius, op.filled))
                    browser::fillRect(span.x, span.y, span.width, 1, colourOf(op));
                break;
            case DrawOp::Kind::text:
                if (op.text.empty() || (op.createdFont && op.fontSize <= 0)) break;
                browser::drawText(op.x, op.y, op.text, colourOf(op), fontOf(op));
                break;
        }
    }
    // The page's image for a part of a sheet, made when first drawn.
    int partOf(const DrawOp& op) {
        const int keyColour = op.transparent ? static_cast<int>(*op.transparent) : -1;
        const int sheet = sheets[{op.src, keyColour}].number;
        const auto part = std::make_tuple(sheet, op.srcLeft, op.srcTop, op.srcWidth, op.srcHeight);
        auto found = parts.find(part);
        if (found == parts.end()) {
            const int handle = static_cast<int>(parts.size());
            browser::setImage(handle, sheet, op.srcLeft, op.srcTop, op.srcWidth, op.srcHeight);
            found = parts.emplace(part, handle).first;
        }
        return found->second;
    }
    // The page's font for the one the game created, made when first drawn; -1 for the
    // default one. The page has one face, the message font: every face name asks for it.
    int fontOf(const DrawOp& op) {
        if (!op.createdFont) return -1;
        const TextStyle style = textStyleOf(op.fontThickness, op.fontType);
        const auto request = std::make_tuple(op.fontSize, style.bold, style.outline);
        auto found = fonts.find(request);
        if (found == fonts.end())
            found =
                fonts.emplace(request, browser::createFont(op.fontSize, style.bold, style.outline))
                    .first;
        return found->second;
    }
    bool knownSound(int sound) const {
        return sound >= 0 && sound < static_cast<int>(playing.size());
    }

    WebOptions options;
    bool started = false;
    std::map<std::pair<std::string, int>, Sheet> sheets;  // by file and colour key
    std::map<std::tuple<int, int, int, int, int>, int> parts;
    std::map<std::tuple<int, bool, bool>, int> fonts;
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
