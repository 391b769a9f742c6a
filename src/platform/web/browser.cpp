// The bridge to the browser: the JavaScript each call runs (backend.js and the page do
// the work), and the copying of strings and numbers across.
#include "platform/web/browser.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string_view>

namespace {

// clang-format off
EM_JS(int, jsStart, (), { return Module.backend.start(); });
// The bytes handed on are a view into the wasm memory, not a copy: a 640 x 480 picture is
// 1,228,800 bytes from `rgba`. The view follows whatever the memory holds next, and a growth of
// the memory can detach it, so it is good only while this call runs.
EM_JS(void, jsShowPicture, (const void* rgba, int width, int height), {
    Module.backend.showPicture(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(void, jsTextLineMissing, (const char* text), {
    Module.backend.textLineMissing(UTF8ToString(text));
});
// "held codes|pressed codes", each list joined by commas; the caller frees it.
EM_JS(char*, jsTakeCodes, (), {
    const codes = Module.backend.takeCodes();
    const size = lengthBytesUTF8(codes) + 1;
    const copy = _malloc(size);
    stringToUTF8(codes, copy, size);
    return copy;
});
// One event a line: "k CODE", "t ACTION", "m X Y", "c X Y", "p"; the caller frees it.
EM_JS(char*, jsTakeMenuEvents, (), {
    const events = Module.backend.takeMenuEvents();
    const size = lengthBytesUTF8(events) + 1;
    const copy = _malloc(size);
    stringToUTF8(events, copy, size);
    return copy;
});
// Flags cross the bridge as 0 or 1; `!!` turns the number back into a real boolean for the script.
EM_JS(void, jsSetMenuOpen, (int open), { Module.backend.setMenuOpen(!!open); });
EM_JS(int, jsTakePauseRequest, (), { return Module.backend.takePauseRequest() ? 1 : 0; });
EM_JS(void, jsPauseSounds, (int paused), { Module.backend.pauseSounds(!!paused); });
// This goes to the page itself, not to backend.js, and the page may leave the function out: then
// the call does nothing. jsSetFullscreen and jsSetScaleMode work the same way.
EM_JS(void, jsSetMusicVolume, (int volume), {
    if (Module.musicVolumeChanged) Module.musicVolumeChanged(volume);
});
EM_JS(void, jsSetFullscreen, (int on), { if (Module.setFullscreen) Module.setFullscreen(!!on); });
// One call returns one number, so two values share it: bit 0 is the state, the bits above are the
// count. Three changes with fullscreen on give 3 * 2 + 1 = 7, which fullscreenState() takes apart
// again.
EM_JS(int, jsFullscreenState, (), {
    const state = Module.fullscreenState ? Module.fullscreenState() : {on: false, changes: 0};
    return (state.changes << 1) | (state.on ? 1 : 0);
});
EM_JS(void, jsSetScaleMode, (const char* name), {
    if (Module.setScaleMode) Module.setScaleMode(UTF8ToString(name));
});
// `out` is a byte address while HEAP32 counts in ints of four bytes, hence the shift by 2. The
// count is cut to `capacity`, so nothing is written past the caller's array.
EM_JS(int, jsPads, (int* out, int capacity), {
    const pads = Module.backend.pads();
    const count = Math.min(pads.length, capacity);
    for (let i = 0; i < count; ++i) HEAP32[(out >> 2) + i] = pads[i];
    return count;
});
EM_JS(int, jsLoadSound, (const char* path, const char* name), {
    let bytes;
    try {
        // FS.readFile throws when the file cannot be read, and the catch turns that into -1 rather
        // than letting the exception out into the C++ caller.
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
EM_JS(int, jsPaused, (), { return Module.paused && Module.paused() ? 1 : 0; });
// The type is tested, not the truth of the value, so that frame 0 still counts as a frame to pause
// at.
EM_JS(int, jsPauseAtFrame, (), {
    return typeof Module.pauseAtFrame === 'number' ? Module.pauseAtFrame : -1;
});
EM_JS(void, jsTraceLine, (const char* line), { Module.traceLine(UTF8ToString(line)); });
// A null pointer arrives as 0 and is passed on as null; UTF8ToString would make an empty string of
// it, and the end without an error would look like one with an empty message.
EM_JS(void, jsTraceDone, (const char* error), {
    Module.traceDone(error ? UTF8ToString(error) : null);
});
// clang-format on

std::vector<std::string> splitCommas(std::string_view list) {
    std::vector<std::string> items;
    while (!list.empty()) {
        // Without a comma `find` gives npos, which the min turns into the end of the list, so the
        // last item needs no case of its own. Empty items are dropped: "KeyA,,KeyB" gives two.
        const size_t comma = std::min(list.find(','), list.size());
        if (comma > 0) items.emplace_back(list.substr(0, comma));
        // After the last item there is no comma to skip, and remove_prefix must not go beyond the
        // view's size.
        list.remove_prefix(std::min(comma + 1, list.size()));
    }
    return items;
}

}  // namespace

namespace platform::web::browser {

int start() {
    return jsStart();
}
void showPicture(const std::uint32_t* rgba, int width, int height) {
    jsShowPicture(rgba, width, height);
}
void textLineMissing(const std::string& utf8Text) {
    jsTextLineMissing(utf8Text.c_str());
}

Codes takeCodes() {
    Codes codes;
    char* both = jsTakeCodes();
    if (both == nullptr) return codes;
    const std::string_view text(both);
    // For "KeyA,KeyB|KeyB" the bar is at 9: two codes held, one pressed. Without a bar the whole
    // text counts as held.
    const size_t bar = std::min(text.find('|'), text.size());
    codes.held = splitCommas(text.substr(0, bar));
    if (bar < text.size()) codes.pressed = splitCommas(text.substr(bar + 1));
    // `text` looks into this buffer, so it is freed only now, when splitCommas has copied each
    // code into a string of its own.
    std::free(both);
    return codes;
}

std::vector<MenuEvent> takeMenuEvents() {
    std::vector<MenuEvent> events;
    char* all = jsTakeMenuEvents();
    if (all == nullptr) return events;
    // The stream takes its own copy of the text, so the buffer can go before the lines are read.
    std::istringstream lines(all);
    std::free(all);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string kind;
        // Made anew for each line, so a code or position from the line before cannot leak into
        // this event.
        MenuEvent event;
        words >> kind;
        if (kind == "k" || kind == "t") {
            event.kind = kind == "k" ? MenuEvent::Kind::key : MenuEvent::Kind::touch;
            words >> event.code;
        } else if (kind == "m" || kind == "c") {
            event.kind = kind == "m" ? MenuEvent::Kind::pointerMove : MenuEvent::Kind::pointerClick;
            words >> event.x >> event.y;
        } else if (kind == "p") {
            event.kind = MenuEvent::Kind::pause;
        } else {
            // A blank line or an unknown kind adds no event, and the lines after it are still
            // read.
            continue;
        }
        events.push_back(std::move(event));
    }
    return events;
}
void setMenuOpen(bool open) {
    jsSetMenuOpen(open ? 1 : 0);
}
bool takePauseRequest() {
    return jsTakePauseRequest() != 0;
}
void pauseSounds(bool paused) {
    jsPauseSounds(paused ? 1 : 0);
}
void setMusicVolume(int volume) {
    jsSetMusicVolume(volume);
}
void setFullscreen(bool fullscreen) {
    jsSetFullscreen(fullscreen ? 1 : 0);
}
FullscreenState fullscreenState() {
    // The reverse of the packing in jsFullscreenState; both must change together.
    const int state = jsFullscreenState();
    return {(state & 1) != 0, state >> 1};
}
void setScaleMode(const char* name) {
    jsSetScaleMode(name);
}

std::vector<PadState> pads() {
    // Three numbers a pad (buttons, stick x, stick y) for up to eight pads; more are cut off by
    // jsPads.
    constexpr int capacity = 3 * 8;
    int numbers[capacity];
    const int count = jsPads(numbers, capacity);
    std::vector<PadState> states;
    // Steps in whole triples; an incomplete one at the end is left out, so numbers jsPads did not
    // write are not read.
    for (int i = 0; i + 2 < count; i += 3)
        states.push_back({numbers[i], numbers[i + 1], numbers[i + 2]});
    return states;
}

int loadSound(const std::string& path, const std::string& name) {
    return jsLoadSound(path.c_str(), name.c_str());
}
void playSound(int sound) {
    jsPlaySound(sound);
}
void stopSound(int sound) {
    jsStopSound(sound);
}
bool startMovie(const std::string& stem) {
    return jsStartMovie(stem.c_str()) != 0;
}
bool movieFrame() {
    return jsMovieFrame() != 0;
}

double now() {
    return emscripten_get_now();
}
void onAnimationFrames(bool (*frame)(void*), void* data) {
    struct Call {
        bool (*frame)(void*);
        void* data;
    };
    // The loop goes on after this function has returned, so `Call` lives on the heap. The callback
    // deletes it when `frame` answers false and ends the loop with the same answer, so it is not
    // used again; `data` stays the caller's to keep alive until then.
    emscripten_request_animation_frame_loop(
        [](double, void* call) -> EM_BOOL {
            auto* calling = static_cast<Call*>(call);
            if (calling->frame(calling->data)) return EM_TRUE;
            delete calling;
            return EM_FALSE;
        },
        new Call{frame, data});
}
bool pageClosed() {
    return jsPageClosed() != 0;
}
bool paused() {
    return jsPaused() != 0;
}
int pauseAtFrame() {
    return jsPauseAtFrame();
}
void traceLine(const std::string& line) {
    jsTraceLine(line.c_str());
}
void traceDone(const char* error) {
    jsTraceDone(error);
}

}  // namespace platform::web::browser
