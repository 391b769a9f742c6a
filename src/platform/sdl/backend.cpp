// The real back-end: an SDL2 window with a 640 x 480 back buffer, SDL_image, SDL_mixer,
// SDL_ttf, and FFmpeg for the movie.
#include "platform/sdl/backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/handle_slots.h"
#include "platform/rules/sheet_cells.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/close_signals.h"
#include "platform/sdl/draw_replay.h"
#include "platform/sdl/keys.h"
#include "platform/sdl/movie_loader.h"
#include "platform/sdl/movie_screen.h"
#include "platform/sdl/pads.h"
#include "platform/sdl/present_clock.h"
#include "platform/sdl/renderer_choice.h"
#include "platform/sdl/sounds.h"
#include "platform/sdl/video_start.h"
#include "platform/sdl/window.h"
#include "platform/text.h"

namespace platform {
namespace {

constexpr int movieChannel = 0;  // sounds play on channels 1, 2, ...
// The movie player is loaded after a second of presents, so the first frames have the
// processor to themselves.
constexpr int presentsBeforeMovieLoad = presentsPerSecond;

class SdlBackend final : public WindowBackend {
public:
    SdlBackend(const DisplayOptions& options, DisplayChanged changed, InputOptions input,
               Pacing pacing)
        : options(options), changed(std::move(changed)), input(std::move(input)), pacing(pacing) {}
    ~SdlBackend() override { shutDown(); }

    int initialise() override;
    void shutDown() override;
    void setTransparentColour(int red, int green, int blue) override {
        transparent = makeColour(red, green, blue);
    }
    int present() override;
    int pumpMessages() override;
    int clearScreen() override;

    void fillRect(int x1, int y1, int x2, int y2, Colour colour) override {
        if (!canvas) return;
        canvas->fillRect(x1, y1, x2, y2, colour);
        drawn = true;
    }
    void drawImage(int x, int y, int image) override {
        if (const Picture* picture = pictureFor(image)) canvas->drawPicture(*picture, x, y);
    }
    void drawImageOnQuad(const int xs[4], const int ys[4], int image) override {
        if (const Picture* picture = pictureFor(image)) canvas->drawPictureOnQuad(*picture, xs, ys);
    }
    void drawImageAboutPivot(int x, int y, int pivotX, int pivotY, int image) override {
        if (const Picture* picture = pictureFor(image))
            canvas->drawPicture(*picture, x - pivotX, y - pivotY);
    }
    void drawImageCentred(int x, int y, int image) override {
        if (const Picture* picture = pictureFor(image)) canvas->drawPictureCentred(*picture, x, y);
    }
    void drawCircle(int x, int y, int radius, Colour colour, bool filled) override {
        if (!canvas) return;
        canvas->drawCircle(x, y, radius, colour, filled);
        drawn = true;
    }
    void drawText(int x, int y, const char* text, Colour colour, int font) override {
        if (!canvas || text == nullptr) return;
        canvas->drawText(x, y, text, true, colour, font);
        drawn = true;
    }

    int createFont(const char* faceName, int size, int thickness, int fontType) override {
        if (!canvas) return -1;
        return canvas->createFont(shiftJisToUtf8(faceName != nullptr ? faceName : ""), size,
                                  textStyleOf(thickness, fontType).bold,
                                  textStyleOf(thickness, fontType).outline);
    }
    void releaseFont(int font) override {
        if (canvas) canvas->releaseFont(font);
    }

    // The keys of the frame, as they were when its messages were pumped.
    bool isKeyDown(int scanCode) override {
        return scanCode >= 0 && scanCode < 256 && frameKeys[scanCode] != 0;
    }
    void readAllKeys(std::uint8_t keys[256]) override {
        std::copy(frameKeys.begin(), frameKeys.end(), keys);
    }

    int loadImage(const char* path) override;
    void loadImageGrid(const char* path, int total, int across, int down, int cellWidth,
                       int cellHeight, int* handles) override;
    void releaseImage(int image) override {
        if (image >= 0 && image < static_cast<int>(images.size())) images[image].reset();
    }

    int loadSound(const char* path) override;
    void playSoundLooped(int sound) override { sounds.playLooped(sound); }
    int soundState(int sound) override { return sounds.state(sound); }
    void stopSound(int sound) override { sounds.stop(sound); }

    void playMovie(const char* path) override;

    bool takePauseRequest() override { return std::exchange(pauseRequested, false); }
    void setPaused(bool paused) override;
    bool readMenuInput(std::vector<MenuInput>& inputs) override;
    void showAbove(const std::vector<DrawOp>& draws) override;
    void setMusicVolume(int volume) override {
        options.musicVolume = volume;
        if (audioOpen) applyMusicVolume(volume);
    }
    void setFullscreen(bool fullscreen) override {
        if (window == nullptr || isFullscreen(window) == fullscreen) return;
        switchFullscreen(window, fullscreen);
        drawn = true;
    }
    void setScaleMode(ScaleMode mode) override { options.scale = mode; }
    void setBindings(const std::vector<BindingEntry>& keys,
                     const std::vector<BindingEntry>& padButtons) override {
        input.bindings = keys;
        input.padBindings = padButtons;
        resolveInput();  // what the options screen binds is checked there
    }
    void setPauseOnFocusLoss(bool pause) override { input.pauseOnFocusLoss = pause; }

private:
    const Picture* pictureFor(int image) {
        if (!canvas || image < 0 || image >= static_cast<int>(images.size()) || !images[image])
            return nullptr;
        drawn = true;
        return &*images[image];
    }
    int storeImage(Picture picture);
    void handle(const SDL_Event& event);
    // True when the event was a fullscreen key, which the game does not see.
    bool handleWindowChange(const SDL_Event& event);
    void reportWindowChange();
    void showBackBuffer();
    void startInput();
    std::vector<std::string> resolveInput();
    void readFrameKeys();
    bool isPauseKey(int sdlScancode) const;
    void addMenuInput(const SDL_Event& event, std::vector<MenuInput>& inputs);

    DisplayOptions options;
    DisplayChanged changed;
    Size windowedSize;
    Uint64 resizedAt = 0;  // a resize not yet reported: when it happened
    WindowKeys windowKeys;
    ScaledView view;
    bool started = false;
    bool audioOpen = false;
    bool closed = false;
    bool inactive = false;
    bool drawn = true;  // something new in the back buffer since the last present
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* backBuffer = nullptr;
    Uint32 backBufferFormat = SDL_PIXELFORMAT_ARGB8888;
    std::unique_ptr<Canvas> canvas;
    std::optional<Colour> transparent;
    std::vector<std::optional<Picture>> images;
    Sounds sounds{movieChannel + 1};
    PresentClock clock;
    int presents = 0;
    MovieModule movieModule;

    InputOptions input;
    Pacing pacing;
    KeyBindings bindings = defaultKeyBindings();
    KeyBindings padBindings = defaultPadBindings();
    std::vector<int> pauseKeys = defaultPauseKeys();
    Pads pads;
    std::array<std::uint8_t, 256> frameKeys{};
    Taps keyTaps;
    bool pauseRequested = false;
    // Game keys held when a pause ended: the game sees them only once they are let go.
    std::array<std::uint8_t, 256> heldOverPause{};

    SDL_Texture* above = nullptr;  // the frozen frame with the front-end's screen over it
    std::unique_ptr<Canvas> aboveCanvas;
    std::unique_ptr<DrawReplay> aboveDraws;
};

int SdlBackend::initialise() {
    if (started) return 0;
        // The window's class names the menu entry (its StartupWMClass, and on Wayland its file
        // name), so docks show the game's icon for it; one set in the environment wins.
#ifndef _WIN32
    setenv("SDL_VIDEO_X11_WMCLASS", KOBBEL_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", KOBBEL_APP_ID, 0);
#endif
    catchCloseSignals();
    std::string problem;
    if (!startVideo(problem)) {
        std::fprintf(stderr, "kobbel: %s\n", problem.c_str());
        return -1;
    }
    started = true;
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) std::fprintf(stderr, "kobbel: no text can be drawn: %s\n", TTF_GetError());
    window = openGameWindow(options, windowedSize);
    if (window == nullptr) {
        std::fprintf(stderr, "kobbel: cannot open the game window: %s\n", SDL_GetError());
        shutDown();
        return -1;
    }
    renderer = createWindowRenderer(window);
    if (renderer == nullptr) {
        std::fprintf(stderr, "kobbel: cannot draw in the game window: %s\n", SDL_GetError());
        shutDown();
        return -1;
    }
    // The back buffer is a texture, so that a present can show the same picture again.
    backBufferFormat = chooseBackBufferFormat(renderer, window);
    backBuffer = SDL_CreateTexture(renderer, backBufferFormat, SDL_TEXTUREACCESS_TARGET,
                                   backBufferWidth, backBufferHeight);
    if (backBuffer != nullptr) SDL_SetRenderTarget(renderer, backBuffer);
    canvas = std::make_unique<Canvas>(renderer);
    clearScreen();
    startInput();

    // No sound device (a headless machine): every sound is invalid and the game is silent.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        audioOpen = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) == 0;
        if (audioOpen) Mix_AllocateChannels(8);
        if (audioOpen) applyMusicVolume(options.musicVolume);
    }
    if (!audioOpen)
        std::fprintf(stderr, "kobbel: no sound device (SDL: %s); the game plays silently\n",
                     SDL_GetError());
    return 0;
}

void SdlBackend::shutDown() {
    if (!started) return;
    if (resizedAt != 0) reportWindowChange();
    pads.stop();
    if (audioOpen) {
        Mix_HaltChannel(-1);
        sounds.clear();
        Mix_CloseAudio();
        audioOpen = false;
    }
    Mix_Quit();
    images.clear();
    aboveDraws.reset();
    aboveCanvas.reset();
    if (above != nullptr) SDL_DestroyTexture(above);
    above = nullptr;
    canvas.reset();
    view.release();
    if (backBuffer != nullptr) SDL_DestroyTexture(backBuffer);
    backBuffer = nullptr;
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    if (window != nullptr) SDL_DestroyWindow(window);
    window = nullptr;
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    started = false;
}

void SdlBackend::showBackBuffer() {
    if (backBuffer != nullptr) {
        SDL_SetRenderTarget(renderer, nullptr);
        view.show(renderer, backBuffer, options.scale);
        SDL_RenderPresent(renderer);
        SDL_SetRenderTarget(renderer, backBuffer);
    } else {
        SDL_RenderPresent(renderer);
    }
}

int SdlBackend::present() {
    if (!started || closed || renderer == nullptr) return -1;
    if (pacing == Pacing::realTime) clock.waitForTick();
    // The second present of a frame shows an unchanged picture: the window keeps it, so
    // only the wait is needed, which halves the drawing work.
    if (drawn || backBuffer == nullptr) showBackBuffer();
    drawn = false;
    if (presents < presentsBeforeMovieLoad && ++presents == presentsBeforeMovieLoad)
        movieModule.loadInBackground();
    return 0;
}

void SdlBackend::startInput() {
    // After the window: names are read through the keyboard layout, which is known now.
    std::vector<std::string> problems = resolveInput();
    for (const std::string& problem : problems)
        std::fprintf(stderr, "kobbel: %s\n", problem.c_str());
    pads.start(input.padMappingFile);
}

std::vector<std::string> SdlBackend::resolveInput() {
    std::vector<std::string> problems;
    bindings = resolveBindings(input.bindings, keyForName, defaultKeyBindings(), problems);
    pauseKeys =
        resolvePauseKeys(input.bindings, keyForName, defaultPauseKeys(), bindings, problems);
    padBindings =
        resolveBindings(input.padBindings, padButtonNamed, defaultPadBindings(), problems);
    return problems;
}

void SdlBackend::readFrameKeys() {
    frameKeys.fill(0);
    readBoundKeys(bindings, windowKeys, keyTaps, frameKeys.data());
    keyTaps.clear();
    pads.addKeys(padBindings, frameKeys.data());
    for (size_t code = 0; code < frameKeys.size(); ++code) {
        if (frameKeys[code] == 0) heldOverPause[code] = 0;
        if (heldOverPause[code] != 0) frameKeys[code] = 0;
    }
}

bool SdlBackend::isPauseKey(int sdlScancode) const {
    return std::find(pauseKeys.begin(), pauseKeys.end(), sdlScancode) != pauseKeys.end();
}

void SdlBackend::handle(const SDL_Event& event) {
    if (!handleWindowChange(event) && event.type == SDL_KEYDOWN && event.key.repeat == 0)
        keyTaps.press(event.key.keysym.scancode);
    pads.handle(event);
    if (event.type == SDL_QUIT) {
        closed = true;
    } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
               isPauseKey(event.key.keysym.scancode)) {
        pauseRequested = true;
    } else if (event.type == SDL_CONTROLLERBUTTONDOWN &&
               event.cbutton.button == SDL_CONTROLLER_BUTTON_GUIDE) {
        pauseRequested = true;
    } else if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                closed = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
                inactive = true;
                if (input.pauseOnFocusLoss) pauseRequested = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                inactive = false;
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                drawn = true;
                break;
            default:
                break;
        }
    }
}

// F11 and Alt+Enter switch fullscreen; a resize is reported once the window has kept its
// size for half a second, so that dragging a corner does not save at every step.
bool SdlBackend::handleWindowChange(const SDL_Event& event) {
    if (takeFullscreenKey(event, windowKeys)) {
        switchFullscreen(window, !isFullscreen(window));
        drawn = true;
        reportWindowChange();
        return true;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        drawn = true;
        if (!isFullscreen(window)) {
            SDL_GetWindowSize(window, &windowedSize.width, &windowedSize.height);
            resizedAt = SDL_GetTicks64();
        }
    }
    return false;
}

void SdlBackend::reportWindowChange() {
    resizedAt = 0;
    if (changed) changed({isFullscreen(window), windowedSize});
}

int SdlBackend::pumpMessages() {
    if (!started) return -1;
    SDL_Event event;
    while (!closed && SDL_PollEvent(&event) != 0) handle(event);
    if (closeSignalReceived()) closed = true;
    if (resizedAt != 0 && SDL_GetTicks64() - resizedAt >= 500) reportWindowChange();
    readFrameKeys();
    return closed ? -1 : 0;
}

void SdlBackend::setPaused(bool paused) {
    if (audioOpen) paused ? Mix_Pause(-1) : Mix_Resume(-1);
    if (paused) return;
    readFrameKeys();
    heldOverPause = frameKeys;
    drawn = true;  // the window shows the screen that was above the game
    clock.restart();
}

void SdlBackend::addMenuInput(const SDL_Event& event, std::vector<MenuInput>& inputs) {
    using Meaning = MenuInput::Meaning;
    auto actionHas = [&](int action, int key) {
        const auto& keys = bindings[action];
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
        const int key = event.key.keysym.scancode;
        Meaning meaning = Meaning::none;
        if (isPauseKey(key)) {
            meaning = Meaning::pause;
        } else if (key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_BACKSPACE) {
            meaning = Meaning::back;
        } else if (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER ||
                   key == SDL_SCANCODE_SPACE || actionHas(actionConfirm, key)) {
            meaning = Meaning::confirm;
        } else {
            constexpr std::tuple<SDL_Scancode, ActionIndex, Meaning> arrows[] = {
                {SDL_SCANCODE_UP, actionUp, Meaning::up},
                {SDL_SCANCODE_DOWN, actionDown, Meaning::down},
                {SDL_SCANCODE_LEFT, actionLeft, Meaning::left},
                {SDL_SCANCODE_RIGHT, actionRight, Meaning::right}};
            for (const auto& [arrow, action, arrowMeaning] : arrows) {
                if (key == arrow || actionHas(action, key)) meaning = arrowMeaning;
            }
        }
        inputs.push_back({MenuInput::Source::key, meaning, keyNameOf(key)});
    } else if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        Meaning meaning = Meaning::none;
        switch (event.cbutton.button) {
            case SDL_CONTROLLER_BUTTON_DPAD_UP:
                meaning = Meaning::up;
                break;
            case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                meaning = Meaning::down;
                break;
            case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                meaning = Meaning::left;
                break;
            case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                meaning = Meaning::right;
                break;
            case SDL_CONTROLLER_BUTTON_A:
                meaning = Meaning::confirm;
                break;
            case SDL_CONTROLLER_BUTTON_B:
            case SDL_CONTROLLER_BUTTON_BACK:
                meaning = Meaning::back;
                break;
            case SDL_CONTROLLER_BUTTON_START:
            case SDL_CONTROLLER_BUTTON_GUIDE:
                meaning = Meaning::pause;
                break;
            default:
                break;
        }
        inputs.push_back(
            {MenuInput::Source::padButton, meaning,
             event.cbutton.button < padButtonCount ? padButtonNames()[event.cbutton.button] : ""});
    } else if (event.type == SDL_MOUSEMOTION ||
               (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT)) {
        const bool click = event.type == SDL_MOUSEBUTTONDOWN;
        // Window points to output pixels (they differ on a high-DPI screen), then into the
        // back buffer where the view shows it.
        int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
        if (windowWidth <= 0 || windowHeight <= 0) return;
        const Rect picture = pictureRect({outputWidth, outputHeight}, options.scale);
        if (picture.width <= 0 || picture.height <= 0) return;
        const int x = click ? event.button.x : event.motion.x;
        const int y = click ? event.button.y : event.motion.y;
        const double px = static_cast<double>(x) * outputWidth / windowWidth;
        const double py = static_cast<double>(y) * outputHeight / windowHeight;
        inputs.push_back({click ? MenuInput::Source::pointerClick : MenuInput::Source::pointerMove,
                          MenuInput::Meaning::none,
                          {},
                          static_cast<int>((px - picture.x) * backBufferWidth / picture.width),
                          static_cast<int>((py - picture.y) * backBufferHeight / picture.height)});
    }
}

bool SdlBackend::readMenuInput(std::vector<MenuInput>& inputs) {
    if (!started) return false;
    SDL_Event event;
    // In the background nothing changes until an event comes.
    if (inactive && !closed && SDL_WaitEventTimeout(&event, 250) != 0) {
        handle(event);
        addMenuInput(event, inputs);
    }
    while (!closed && SDL_PollEvent(&event) != 0) {
        const bool windowKey =
            event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11;
        handle(event);
        if (!windowKey) addMenuInput(event, inputs);
    }
    if (resizedAt != 0 && SDL_GetTicks64() - resizedAt >= 500) reportWindowChange();
    pauseRequested = false;  // the screen reads its own pause presses
    return !closed;
}

void SdlBackend::showAbove(const std::vector<DrawOp>& draws) {
    if (!started || closed || renderer == nullptr || backBuffer == nullptr) return;
    if (above == nullptr) {
        above = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  backBufferWidth, backBufferHeight);
        if (above == nullptr) return;
        aboveCanvas = std::make_unique<Canvas>(renderer);
        aboveDraws = std::make_unique<DrawReplay>(*aboveCanvas);
    }
    SDL_SetRenderTarget(renderer, above);
    SDL_RenderCopy(renderer, backBuffer, nullptr, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 150);
    SDL_RenderFillRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    aboveDraws->draw(draws);
    if (pacing == Pacing::realTime) clock.waitForTick();
    SDL_SetRenderTarget(renderer, nullptr);
    view.show(renderer, above, options.scale);
    SDL_RenderPresent(renderer);
    SDL_SetRenderTarget(renderer, backBuffer);
}

int SdlBackend::clearScreen() {
    if (!started || renderer == nullptr) return -1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    drawn = true;
    return 0;
}

int SdlBackend::storeImage(Picture picture) {
    return storeInFreeSlot(images, std::move(picture));
}

int SdlBackend::loadImage(const char* path) {
    if (!canvas || path == nullptr) return -1;
    ImageFile file(renderer, contentFilePath(path), transparent, backBufferFormat);
    if (!file.loaded()) return -1;
    std::optional<Picture> picture = file.picture(SDL_Rect{0, 0, file.width(), file.height()});
    return picture ? storeImage(std::move(*picture)) : -1;
}

void SdlBackend::loadImageGrid(const char* path, int total, int across, int down, int cellWidth,
                               int cellHeight, int* handles) {
    if (!canvas || path == nullptr || across <= 0 || down <= 0 || cellWidth <= 0 || cellHeight <= 0)
        return;
    ImageFile file(renderer, contentFilePath(path), transparent, backBufferFormat);
    if (!file.loaded()) return;
    std::vector<Picture> cells;
    for (const CellRect& rect :
         sheetCells(file.width(), file.height(), total, across, down, cellWidth, cellHeight)) {
        std::optional<Picture> cell =
            file.picture(SDL_Rect{rect.left, rect.top, rect.width, rect.height});
        if (!cell) return;
        cells.push_back(std::move(*cell));
    }
    // The cells share the file's textures; each handle keeps its own alive.
    for (size_t i = 0; i < cells.size(); ++i) handles[i] = storeImage(std::move(cells[i]));
}

int SdlBackend::loadSound(const char* path) {
    if (!audioOpen || path == nullptr) return -1;
    return sounds.load(contentFilePath(path));
}

void SdlBackend::playMovie(const char* path) {
    if (!started || closed || path == nullptr) return;
    {
        SdlMovieScreen screen(renderer, audioOpen, movieChannel,
                              {[this] {
                                   clearScreen();
                                   showBackBuffer();
                               },
                               [this] {
                                   showBackBuffer();
                                   drawn = false;
                               },
                               [this] {
                                   SDL_Event event;
                                   while (!closed && SDL_PollEvent(&event) != 0) handle(event);
                                   if (closeSignalReceived()) closed = true;
                                   return !closed;
                               }});
        movieModule.play(contentFilePath(path), screen);
    }
    // A key that skipped the movie is not a key for the game.
    keyTaps.clear();
    clock.restart();
}

}  // namespace

std::unique_ptr<WindowBackend> makeSdlBackend(const DisplayOptions& options, DisplayChanged changed,
                                              InputOptions input, Pacing pacing) {
    return std::make_unique<SdlBackend>(options, std::move(changed), std::move(input), pacing);
}

std::string executableFolder() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return {};
    std::string folder(base);
    SDL_free(base);
    return folder;
}

}  // namespace platform
