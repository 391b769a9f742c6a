// The real back-end: an SDL2 window showing the compositor's 640 x 480 picture, SDL_image
// and SDL_ttf for the compositor's images and text, SDL_mixer, and FFmpeg for the movie.
#include "platform/sdl/backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/compositor/back_buffer.h"
#include "platform/rules/frame_input.h"
#include "platform/sdl/close_signals.h"
#include "platform/sdl/keys.h"
#include "platform/sdl/movie_loader.h"
#include "platform/sdl/movie_screen.h"
#include "platform/sdl/pads.h"
#include "platform/sdl/picture_sources.h"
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
        : options(options),
          changed(std::move(changed)),
          input(std::move(input)),
          pacing(pacing),
          frameInput({keyForName, defaultKeyBindings(), defaultPauseKeys()}) {}
    ~SdlBackend() override { shutDown(); }

    int initialise() override;
    void shutDown() override;
    int present() override;
    int pumpMessages() override;
    int clearScreen() override;

    void draw(std::vector<DrawOp>&& draws) override {
        if (backBuffer) backBuffer->draw(draws);
    }
    std::optional<ImageSize> openImage(const std::string& file,
                                       std::optional<Colour> key) override {
        if (!backBuffer) return std::nullopt;
        return backBuffer->openImage(file, key);
    }

    // The keys of the frame, as they were when its messages were pumped.
    bool isKeyDown(int scanCode) override {
        return scanCode >= 0 && scanCode < 256 && frameKeys[scanCode] != 0;
    }
    void readAllKeys(std::uint8_t keys[256]) override {
        std::copy(frameKeys.begin(), frameKeys.end(), keys);
    }

    int loadSound(const char* path) override;
    void playSoundLooped(int sound) override { sounds.playLooped(sound); }
    int soundState(int sound) override { return sounds.state(sound); }
    void stopSound(int sound) override { sounds.stop(sound); }

    void playMovie(const char* path) override;

    bool takePauseRequest() override { return frameInput.takePauseRequest(); }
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
        backBuffer->markChanged();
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
    void showPicture(const PixelImage& shown);
    void showTexture(SDL_Texture* texture);
    void handle(const SDL_Event& event);
    // True when the event was a fullscreen key, which the game does not see.
    bool handleWindowChange(const SDL_Event& event);
    void reportWindowChange();
    void startInput();
    std::vector<std::string> resolveInput();
    HeldInput heldInput() const;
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
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // The screen texture shows the back buffer, scaled.
    SdlImageDecoder imageDecoder;
    std::unique_ptr<SdlTextRasteriser> textRasteriser;
    std::unique_ptr<BackBuffer> backBuffer;
    SDL_Texture* screen = nullptr;
    Uint32 screenFormat = SDL_PIXELFORMAT_ARGB8888;
    Sounds sounds{movieChannel + 1};
    PresentClock clock;
    int presents = 0;
    MovieModule movieModule;

    InputOptions input;
    Pacing pacing;
    FrameInput frameInput;
    Pads pads;
    std::array<std::uint8_t, 256> frameKeys{};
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
    textRasteriser = std::make_unique<SdlTextRasteriser>();
    if (!textRasteriser->ready())
        std::fprintf(stderr, "kobbel: no text can be drawn: %s\n", SDL_GetError());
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
    // The window's own format where it has no alpha: the compositor's pixels are ARGB, and
    // without alpha the same bits are XRGB, so no pixel is converted.
    screenFormat = chooseBackBufferFormat(renderer, window);
    screen = SDL_CreateTexture(renderer, screenFormat, SDL_TEXTUREACCESS_STREAMING, backBufferWidth,
                               backBufferHeight);
    if (screen == nullptr) {
        std::fprintf(stderr, "kobbel: cannot show a picture in the game window: %s\n",
                     SDL_GetError());
        shutDown();
        return -1;
    }
    // Shown as it is: where a blend left the picture's alpha below opaque, nothing shows
    // through.
    SDL_SetTextureBlendMode(screen, SDL_BLENDMODE_NONE);
    backBuffer = std::make_unique<BackBuffer>(imageDecoder, *textRasteriser);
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
    backBuffer.reset();
    textRasteriser.reset();
    view.release();
    if (screen != nullptr) SDL_DestroyTexture(screen);
    screen = nullptr;
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    if (window != nullptr) SDL_DestroyWindow(window);
    window = nullptr;
    IMG_Quit();
    SDL_Quit();
    started = false;
}

void SdlBackend::showPicture(const PixelImage& shown) {
    SDL_UpdateTexture(screen, nullptr, shown.pixels.data(),
                      shown.width * static_cast<int>(sizeof(std::uint32_t)));
    showTexture(screen);
}

void SdlBackend::showTexture(SDL_Texture* texture) {
    SDL_SetRenderTarget(renderer, nullptr);
    view.show(renderer, texture, options.scale);
    SDL_RenderPresent(renderer);
}

int SdlBackend::present() {
    if (!started || closed || renderer == nullptr) return -1;
    if (pacing == Pacing::realTime) clock.waitForTick();
    // The second present of a frame shows an unchanged picture: the window keeps it, so
    // only the wait is needed, which halves the drawing work.
    if (backBuffer->changed()) showPicture(backBuffer->picture());
    backBuffer->markShown();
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
    return frameInput.bind(input.bindings, input.padBindings);
}

HeldInput SdlBackend::heldInput() const {
    HeldInput held;
    readHeldKeys(windowKeys, held.keys, held.keptKeys);
    held.pads = pads.states();
    return held;
}

void SdlBackend::handle(const SDL_Event& event) {
    if (!handleWindowChange(event) && event.type == SDL_KEYDOWN && event.key.repeat == 0)
        frameInput.pressKey(event.key.keysym.scancode);
    pads.handle(event);
    if (event.type == SDL_QUIT) {
        closed = true;
    } else if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        frameInput.pressPadButton(event.cbutton.button);
    } else if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                closed = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
                inactive = true;
                if (input.pauseOnFocusLoss) frameInput.askForPause();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                inactive = false;
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                backBuffer->markChanged();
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
        backBuffer->markChanged();
        reportWindowChange();
        return true;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        backBuffer->markChanged();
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
    frameInput.read(heldInput(), frameKeys.data());
    return closed ? -1 : 0;
}

void SdlBackend::setPaused(bool paused) {
    if (audioOpen) paused ? Mix_Pause(-1) : Mix_Resume(-1);
    if (paused) return;
    frameInput.holdOverPause(heldInput());
    backBuffer->markChanged();  // the window shows the screen that was above the game
    clock.restart();
}

void SdlBackend::addMenuInput(const SDL_Event& event, std::vector<MenuInput>& inputs) {
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
        const int key = event.key.keysym.scancode;
        inputs.push_back({MenuInput::Source::key,
                          menuMeaningOfKey(key, frameInput.keyBindings(), frameInput.pauseKeys()),
                          keyNameOf(key)});
    } else if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        const std::string name =
            event.cbutton.button < padButtonCount ? padButtonNames()[event.cbutton.button] : "";
        inputs.push_back({MenuInput::Source::padButton, menuMeaningOfPadButton(name), name});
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
    frameInput.takePauseRequest();  // the screen reads its own pause presses
    return !closed;
}

void SdlBackend::showAbove(const std::vector<DrawOp>& draws) {
    if (!started || closed || renderer == nullptr || !backBuffer) return;
    const PixelImage above = backBuffer->withScreenAbove(draws);
    if (pacing == Pacing::realTime) clock.waitForTick();
    showPicture(above);
}

int SdlBackend::clearScreen() {
    if (!started || renderer == nullptr) return -1;
    backBuffer->clear();
    return 0;
}

int SdlBackend::loadSound(const char* path) {
    if (!audioOpen || path == nullptr) return -1;
    return sounds.load(contentFilePath(path));
}

void SdlBackend::playMovie(const char* path) {
    if (!started || closed || path == nullptr) return;
    // The movie's frames are drawn by the renderer into a texture of their own, shown as
    // the picture is; the last one stays in the picture, as a back buffer would keep it.
    SDL_Texture* movieBuffer = SDL_CreateTexture(renderer, screenFormat, SDL_TEXTUREACCESS_TARGET,
                                                 backBufferWidth, backBufferHeight);
    if (movieBuffer == nullptr) return;
    SDL_SetRenderTarget(renderer, movieBuffer);
    {
        const auto show = [this, movieBuffer] {
            showTexture(movieBuffer);
            SDL_SetRenderTarget(renderer, movieBuffer);
        };
        SdlMovieScreen screen(renderer, audioOpen, movieChannel,
                              {[this, show] {
                                   SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
                                   SDL_RenderClear(renderer);
                                   show();
                               },
                               [this, show] {
                                   show();
                                   backBuffer->markShown();
                               },
                               [this] {
                                   SDL_Event event;
                                   while (!closed && SDL_PollEvent(&event) != 0) handle(event);
                                   if (closeSignalReceived()) closed = true;
                                   return !closed;
                               }});
        movieModule.play(contentFilePath(path), screen);
    }
    PixelImage& picture = backBuffer->picture();
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, picture.pixels.data(),
                         picture.width * static_cast<int>(sizeof(std::uint32_t)));
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(movieBuffer);
#ifdef __GLIBC__
    // The movie's decoders and its whole sound track were freed just now, megabytes that
    // glibc would keep for later; nothing that large comes again until the next movie.
    malloc_trim(0);
#endif
    // A key that skipped the movie is not a key for the game.
    frameInput.forgetKeyPresses();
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
