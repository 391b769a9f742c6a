// The web back-end's answers to the game's calls: each draw list composed into the
// picture by the compositor (images decoded by stb_image, text lines from the text-lines
// file) and the picture handed to the canvas once a frame; sounds and the movie through
// the browser, the frame's keys by the frame input's rules; the game's passes run from the
// browser's animation frames, kept to the frame clock.
#include "platform/web/backend.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/compositor/back_buffer.h"
#include "platform/compositor/stb_image_decoder.h"
#include "platform/compositor/text_lines_file.h"
#include "platform/rules/display.h"
#include "platform/rules/frame_clock.h"
#include "platform/rules/frame_input.h"
#include "platform/rules/menu_input.h"
#include "platform/rules/pad_rules.h"
#include "platform/text.h"
#include "platform/web/browser.h"
#include "platform/web/keys.h"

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

// Made at build time by kobbel-text-lines, in the content package.
constexpr const char* textLinesFile = "/text-lines.z";

std::vector<TextLineEntry> readTextLines() {
    std::ifstream in(textLinesFile, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<std::vector<TextLineEntry>> lines = readTextLinesFile(bytes);
    if (!lines) {
        std::fprintf(stderr, "kobbel: %s is missing or damaged: no text is drawn\n", textLinesFile);
        return {};
    }
    return std::move(*lines);
}

constexpr std::int64_t tick = 1000000 / presentsPerSecond;  // microseconds

class WebBackend;
WebBackend* liveBackend = nullptr;  // the one the animation frames drive

constexpr std::string_view touchPrefix = "Touch:";

// A touch control names its action ("Touch:confirm"): the action's index, else -1.
int touchAction(std::string_view code) {
    if (!code.starts_with(touchPrefix)) return -1;
    return gameActionIndex(code.substr(touchPrefix.size()));
}

// Each pad on the standard mapping, its buttons as the pad's buttons are named.
std::vector<PadState> padStates() {
    std::vector<PadState> states;
    for (const browser::PadState& pad : browser::pads()) {
        states.push_back({padButtonsOfStandardMapping(static_cast<std::uint32_t>(pad.buttons)),
                          pad.stickX, pad.stickY});
    }
    return states;
}

// What a menu event means for the options screen.
MenuInput menuInputOf(const browser::MenuEvent& event, const FrameInput& input) {
    using Kind = browser::MenuEvent::Kind;
    switch (event.kind) {
        case Kind::key: {
            const int key = keyForCode(event.code);
            const std::string name = keyNameOf(key);
            return {MenuInput::Source::key,
                    menuMeaningOfKey(key, input.keyBindings(), input.pauseKeys()),
                    name.empty() ? event.code : name};
        }
        case Kind::touch: {
            // The touch controls move and choose; they cannot be bound.
            static constexpr std::pair<std::string_view, MenuInput::Meaning> meanings[] = {
                {"up", MenuInput::Meaning::up},           {"down", MenuInput::Meaning::down},
                {"left", MenuInput::Meaning::left},       {"right", MenuInput::Meaning::right},
                {"confirm", MenuInput::Meaning::confirm}, {"new_game", MenuInput::Meaning::back}};
            MenuInput touch{MenuInput::Source::touch, MenuInput::Meaning::none, event.code};
            for (const auto& [action, meaning] : meanings) {
                if (event.code == action) touch.meaning = meaning;
            }
            return touch;
        }
        case Kind::pointerMove:
        case Kind::pointerClick:
            return {event.kind == Kind::pointerMove ? MenuInput::Source::pointerMove
                                                    : MenuInput::Source::pointerClick,
                    MenuInput::Meaning::none,
                    {},
                    event.x,
                    event.y};
        case Kind::pause:
            break;
    }
    return {MenuInput::Source::touch, MenuInput::Meaning::pause, {}};
}

class WebBackend final : public WindowBackend {
public:
    explicit WebBackend(WebOptions options) : options(std::move(options)) { liveBackend = this; }
    ~WebBackend() override {
        if (liveBackend == this) liveBackend = nullptr;
    }

    // One animation frame of the browser: the passes of the game that are due, and the
    // picture shown once. False once `pass` has answered false (the game has ended).
    bool animationFrame(const std::function<bool()>& pass) {
        if (browser::pageClosed()) return false;
        if (moviePlaying) {
            if (browser::movieFrame()) return true;
            // Far behind now: the clock starts afresh, as after any stall.
            moviePlaying = false;
        }
        // No pass runs while the page is hidden or a dialog of the page is open.
        if (browser::paused()) return true;
        const double begun = browser::now();
        for (int passes = 0; passes < maximumPasses && !moviePlaying && passDue(begun); ++passes) {
            if (!pass()) return false;
            if (options.fast && browser::now() - begun > fastBudget) break;
        }
        if (above && !moviePlaying) {
            showPicture(*above);
            above.reset();
        } else if (backBuffer && backBuffer->changed() && !moviePlaying) {
            showPicture(backBuffer->picture());
        }
        return true;
    }

    int initialise() override {
        if (started) return 0;
        if (browser::start() != 0) return -1;
        for (const std::string& problem : input.bind(options.bindings, options.padBindings))
            std::fprintf(stderr, "kobbel: %s\n", problem.c_str());
        if (!backBuffer) {
            textRasteriser = std::make_unique<TextLinesFileRasteriser>(
                readTextLines(), [](const FontRequest&, const std::string& line) {
                    browser::textLineMissing(line);
                });
            backBuffer = std::make_unique<BackBuffer>(imageDecoder, *textRasteriser);
        }
        started = true;
        clearScreen();
        showPicture(backBuffer->picture());
        return 0;
    }
    void shutDown() override { started = false; }
    // Waits for nothing: the present's tick only sets when the next pass is due (see
    // passDue); the picture is shown at the end of the animation frame.
    int present() override {
        if (!started || browser::pageClosed()) return -1;
        // Microseconds, so the ticks do not drift by a truncated millisecond each.
        nextPassAt = clock.nextTick(nowMicroseconds()) + tick;
        // A button tapped between two frames counts.
        input.seePads(padStates());
        return 0;
    }
    int pumpMessages() override {
        if (!started || browser::pageClosed()) return -1;
        ++pumps;
        input.read(takeInput(), frameKeys.data());
        return 0;
    }
    int clearScreen() override {
        if (!started) return -1;
        backBuffer->clear();
        return 0;
    }

    void draw(std::vector<DrawOp>&& draws) override {
        if (started) backBuffer->draw(draws);
    }
    std::optional<ImageSize> openImage(const std::string& file,
                                       std::optional<Colour> key) override {
        if (!started) return std::nullopt;
        return backBuffer->openImage(file, key);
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

    bool takePauseRequest() override {
        // Both asked: neither is left over for later.
        const bool byKey = input.takePauseRequest();
        return browser::takePauseRequest() || byKey;
    }
    void setPaused(bool paused) override {
        browser::setMenuOpen(paused);
        browser::pauseSounds(paused);
        if (paused) {
            padButtonsPressed();  // what is held now is no press on the menu
            return;
        }
        input.holdOverPause(takeInput());
        browser::takePauseRequest();
        backBuffer->markChanged();  // the game's own picture again
        clock.restart();
    }
    bool readMenuInput(std::vector<MenuInput>& inputs) override {
        if (!started || browser::pageClosed()) return false;
        for (const browser::MenuEvent& event : browser::takeMenuEvents())
            inputs.push_back(menuInputOf(event, input));
        for (const std::string& name : padButtonsPressed())
            inputs.push_back({MenuInput::Source::padButton, menuMeaningOfPadButton(name), name});
        // The screen reads its own pause presses.
        input.takePauseRequest();
        browser::takePauseRequest();
        return true;
    }
    // Composed now, shown at the end of the animation frame; the next step is due a
    // tick later, so the menu keeps the game's pace.
    void showAbove(const std::vector<DrawOp>& draws) override {
        if (!started) return;
        above = backBuffer->withScreenAbove(draws);
        nextPassAt = clock.nextTick(nowMicroseconds());
    }
    void setMusicVolume(int volume) override { browser::setMusicVolume(volume); }
    void setFullscreen(bool fullscreen) override { browser::setFullscreen(fullscreen); }
    void setScaleMode(ScaleMode mode) override { browser::setScaleMode(scaleModeName(mode)); }
    void setBindings(const std::vector<BindingEntry>& keys,
                     const std::vector<BindingEntry>& padButtons) override {
        for (const std::string& problem : input.bind(keys, padButtons))
            std::fprintf(stderr, "kobbel: %s\n", problem.c_str());
    }
    // The page always pauses when it is hidden: a page in the background gets no frames.
    void setPauseOnFocusLoss(bool) override {}

    void playMovie(const char* path) override {
        if (!started || path == nullptr) return;
        std::string stem = baseName(contentFilePath(path));
        stem = stem.substr(0, stem.find_last_of('.'));
        // It plays from the next animation frames, and no pass runs until it has ended.
        // What the pass does after the call does not depend on the time, so the frames
        // are the same as when the call waits for the end.
        moviePlaying = browser::startMovie(stem);
    }

private:
    // At most this many passes catch up in one animation frame; further behind, the
    // clock starts afresh at the next present.
    static constexpr int maximumPasses = 4;
    static constexpr double fastBudget = 12;  // milliseconds of passes an animation frame

    static std::int64_t nowMicroseconds() {
        return static_cast<std::int64_t>(browser::now() * 1000);
    }
    // Whether the game's next pass may run: its first present's tick has come (a pass
    // presents twice, each on a tick of its own, as on the desktop), and no test holds
    // the game at the frame drawn last.
    bool passDue(double now) const {
        const int heldAt = browser::pauseAtFrame();
        if (heldAt >= 0 && pumps - 1 >= heldAt) return false;
        return options.fast || static_cast<std::int64_t>(now * 1000) >= nextPassAt - earlyBy;
    }
    // An animation frame a little before the tick runs the pass: the display's frames
    // and the clock's ticks are never exactly in step.
    static constexpr std::int64_t earlyBy = 2000;

    // What the browser holds now; its presses since the last call go to the frame input.
    HeldInput takeInput() {
        const browser::Codes codes = browser::takeCodes();
        HeldInput held;
        for (const std::string& code : codes.held) {
            if (const int action = touchAction(code); action >= 0) held.touches.push_back(action);
            if (const int key = keyForCode(code)) held.keys.push_back(key);
        }
        for (const std::string& code : codes.pressed) {
            if (const int action = touchAction(code); action >= 0) input.pressTouch(action);
            if (const int key = keyForCode(code)) input.pressKey(key);
        }
        held.pads = padStates();
        return held;
    }
    // The names of the pad buttons that went down since the last call (a menu's presses).
    std::vector<std::string> padButtonsPressed() {
        std::vector<std::string> names;
        const std::vector<PadState> states = padStates();
        menuPadButtons.resize(states.size(), 0);
        for (size_t pad = 0; pad < states.size(); ++pad) {
            const std::uint32_t pressed = states[pad].buttons & ~menuPadButtons[pad];
            menuPadButtons[pad] = states[pad].buttons;
            for (int button = 0; button < padButtonCount; ++button) {
                if (((pressed >> button) & 1) != 0) names.push_back(padButtonNames()[button]);
            }
        }
        return names;
    }

    // The picture in the canvas's byte order (red, green, blue, alpha), opaque: the
    // blend leaves alpha below 255 where a screen has none.
    void showPicture(const PixelImage& shown) {
        for (std::size_t i = 0; i < shown.pixels.size(); ++i) {
            const std::uint32_t pixel = shown.pixels[i];
            canvasPixels[i] =
                0xFF000000 | (pixel & 0x0000FF00) | (pixel >> 16 & 0xFF) | (pixel & 0xFF) << 16;
        }
        browser::showPicture(canvasPixels.data(), shown.width, shown.height);
        backBuffer->markShown();
    }
    bool knownSound(int sound) const {
        return sound >= 0 && sound < static_cast<int>(playing.size());
    }

    WebOptions options;
    bool started = false;
    StbImageDecoder imageDecoder;
    std::unique_ptr<TextLinesFileRasteriser> textRasteriser;
    std::unique_ptr<BackBuffer> backBuffer;
    std::vector<std::uint32_t> canvasPixels =
        std::vector<std::uint32_t>(static_cast<std::size_t>(backBufferWidth) * backBufferHeight);
    std::optional<PixelImage> above;  // the paused game with the menu over it, not yet shown
    std::vector<bool> playing;
    FrameInput input{{keyForName, defaultKeyBindings(), defaultPauseKeys()}};
    std::vector<std::uint32_t> menuPadButtons;  // each pad's buttons when the menu last looked
    std::array<std::uint8_t, 256> frameKeys{};
    FrameClock clock{1000000};  // in microseconds
    std::int64_t nextPassAt = 0;
    int pumps = 0;  // the frames begun
    bool moviePlaying = false;
};

}  // namespace

std::unique_ptr<WindowBackend> makeWebBackend(WebOptions options) {
    return std::make_unique<WebBackend>(std::move(options));
}

PageFullscreen pageFullscreen() {
    const browser::FullscreenState state = browser::fullscreenState();
    return {state.on, state.changes};
}

void runFromAnimationFrames(std::function<bool()> pass, std::function<void()> end) {
    struct Loop {
        std::function<bool()> pass;
        std::function<void()> end;
    };
    browser::onAnimationFrames(
        [](void* data) {
            auto* loop = static_cast<Loop*>(data);
            if (liveBackend != nullptr && liveBackend->animationFrame(loop->pass)) return true;
            loop->end();
            delete loop;
            return false;
        },
        new Loop{std::move(pass), std::move(end)});
}

}  // namespace platform::web
