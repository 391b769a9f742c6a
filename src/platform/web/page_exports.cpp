// What the page calls in the game: where the picture goes, the game's records for the
// tests, and the trace mode's lines handed to the page; and what the game tells the page
// of the stored settings.
#include <emscripten.h>

#include <functional>
#include <string>

#include "platform/rules/display.h"
#include "platform/web/backend.h"
#include "platform/web/browser.h"
#include "platform/web/page_settings.h"

namespace platform::web {
namespace {

// clang-format off
EM_JS(void, jsSettingsRead, (const char* json), {
    if (Module.settingsRead) Module.settingsRead(JSON.parse(UTF8ToString(json)));
});
EM_JS(void, jsStoreSettingsText, (const char* text), {
    if (Module.storeSettingsText) Module.storeSettingsText(UTF8ToString(text));
});
EM_JS(void, jsSettingsUnreadable, (), {
    if (Module.settingsUnreadable) Module.settingsUnreadable();
});
// clang-format on

std::function<std::string()>& recordsSource() {
    static std::function<std::string()> source;
    return source;
}

}  // namespace

void sendTraceLine(const std::string& line) {
    browser::traceLine(line);
}
void finishTrace(const char* error) {
    browser::traceDone(error);
}
void reportRecords(std::function<std::string()> records) {
    recordsSource() = std::move(records);
}
void reportSettings(const std::string& json) {
    jsSettingsRead(json.c_str());
}
void storeSettingsText(const std::string& text) {
    jsStoreSettingsText(text.c_str());
}
void storedSettingsUnreadable() {
    jsSettingsUnreadable();
}

}  // namespace platform::web

// The game's records as one JSON line, null before the game runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kobbelRecords() {
    static std::string line;
    if (!platform::web::recordsSource()) return nullptr;
    line = platform::web::recordsSource()();
    return line.c_str();
}

// Where the page puts the picture in an area of the given size (CSS pixels): whole
// multiples from 2x, where a pixel of the game stays even; below that, as on a phone,
// the largest picture that fits, drawn crisp by the page; smooth, always the largest.
// x, y, width and height into `rect`.
extern "C" EMSCRIPTEN_KEEPALIVE void kobbelPictureRect(int width, int height, int smooth,
                                                       int* rect) {
    const platform::Size area{width, height};
    platform::Rect picture = platform::pictureRect(area, platform::ScaleMode::integer);
    if (smooth != 0 || picture.width < 2 * platform::backBufferWidth)
        picture = platform::pictureRect(area, platform::ScaleMode::smooth);
    rect[0] = picture.x;
    rect[1] = picture.y;
    rect[2] = picture.width;
    rect[3] = picture.height;
}
