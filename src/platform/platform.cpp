// The guarded calls: each passes on to the installed back-end once it has started, and
// answers as a failed call would before that (and for the handle -1). The drawing calls
// become the frame's draw list here, from the image and font handles the platform keeps.
#include "platform/platform.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/handle_slots.h"
#include "platform/rules/sheet_cells.h"
#include "platform/text.h"

namespace platform {
namespace {

// Borrowed, not owned: nothing here deletes it, so the installer must keep the back-end alive
// while it is in use.
Backend* activeBackend = nullptr;
// True from a successful initialise until shutDown. It also vouches for activeBackend, which the
// calls below use without a null test, so a null back-end must not be installed while this is set.
bool initialised = false;

// The colour key of the images loaded from now on.
std::optional<Colour> transparent;
// Each image handle and font handle as the draw it makes: the file, its part and its
// colour key; or the font the game asked for.
std::vector<std::optional<DrawOp>> images;
// A handle is an index into its vector and an empty entry is a released one. Entries are reset,
// not erased, because erasing would renumber the handles the game still holds.
std::vector<std::optional<DrawOp>> fonts;
// The draws not yet handed to the back-end.
std::vector<DrawOp> pending;

// Splits 0xRRGGBB into its parts: 0x102030 gives {16, 32, 48}.
std::array<int, 3> rgbOf(Colour colour) {
    return {static_cast<int>((colour >> 16) & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
            static_cast<int>(colour & 0xFF)};
}

// The reference is into pending and lasts only until the next draw is added, which may move the
// vector's storage.
DrawOp& addDraw(DrawOp::Kind kind) {
    DrawOp& op = pending.emplace_back();
    op.kind = kind;
    return op;
}

// The draw of an image handle; null for a handle that stands for nothing.
DrawOp* addImageDraw(DrawOp::Kind kind, int image) {
    if (!initialised || image < 0 || image >= static_cast<int>(images.size()) || !images[image])
        return nullptr;
    // The draw is a copy of the handle's entry, so an image released before the hand-over is still
    // drawn from its own file, part and colour key.
    DrawOp& op = pending.emplace_back(*images[image]);
    op.kind = kind;
    return &op;
}

// Here font -1 selects text without a created font, as drawText asks. Any other handle must be
// live, or the text is dropped.
void addTextDraw(int x, int y, const char* text, Colour colour, int font) {
    if (!initialised || text == nullptr) return;
    const bool created = font != -1;
    if (created && (font < 0 || font >= static_cast<int>(fonts.size()) || !fonts[font])) return;
    DrawOp& op = created ? pending.emplace_back(*fonts[font]) : pending.emplace_back();
    op.kind = DrawOp::Kind::text;
    op.createdFont = created;
    op.x = x;
    op.y = y;
    op.rgb = rgbOf(colour);
    // Converted at once into the draw's own string, so the caller may reuse its buffer before the
    // frame is presented.
    op.text = shiftJisToUtf8(text);
}

DrawOp imageOf(const std::string& file, int left, int top, int width, int height) {
    DrawOp image;
    image.src = file;
    image.srcLeft = left;
    image.srcTop = top;
    image.srcWidth = width;
    image.srcHeight = height;
    // The colour key is fixed at load time; a later setTransparentColour leaves this image as it
    // is.
    image.transparent = transparent;
    return image;
}

int countLive(const std::vector<std::optional<DrawOp>>& handles) {
    int live = 0;
    for (const auto& handle : handles) live += handle ? 1 : 0;
    return live;
}

}  // namespace

void installBackend(Backend* backend) {
    activeBackend = backend;
}
Backend* installedBackend() {
    return activeBackend;
}

void handOverDraws() {
    if (pending.empty()) return;
    // Moving avoids copying the frame's draws. The clear below is still needed, since a moved-from
    // vector is not guaranteed to be empty.
    if (initialised) activeBackend->draw(std::move(pending));
    pending.clear();
}

int liveImages() {
    return countLive(images);
}
int liveFonts() {
    return countLive(fonts);
}

void setWindowed(bool) {}

int initialise() {
    // Handles start afresh with each start, as each back-end's would.
    pending.clear();
    transparent.reset();
    images.clear();
    fonts.clear();
    // The null test comes first, so without a back-end this fails and the guarded calls stay
    // inactive.
    initialised = activeBackend != nullptr && activeBackend->initialise() == 0;
    return initialised ? 0 : -1;
}

void shutDown() {
    // Must come before the flag is cleared and the back-end shut down, or the last queued draws
    // would be discarded.
    handOverDraws();
    if (initialised) activeBackend->shutDown();
    initialised = false;
    transparent.reset();
    images.clear();
    fonts.clear();
}

void setDrawTargetToBackBuffer() {}

void setTransparentColour(int red, int green, int blue) {
    // Ignored before the start, and initialise resets the key, so the game has to set it after a
    // successful start and before loading images.
    if (initialised) transparent = makeColour(red, green, blue);
}

int present() {
    handOverDraws();
    return initialised ? activeBackend->present() : -1;
}
int pumpMessages() {
    return initialised ? activeBackend->pumpMessages() : -1;
}
int clearScreen() {
    // Draws queued earlier go first so that the clear wipes them; handed over later, they would
    // appear on the cleared screen.
    handOverDraws();
    return initialised ? activeBackend->clearScreen() : -1;
}

Colour makeColour(int red, int green, int blue) {
    // Each part keeps its low eight bits and is not clamped: (255, 128, 0) gives 0xFF8000, while a
    // red of 256 becomes 0.
    return (static_cast<Colour>(red & 0xFF) << 16) | (static_cast<Colour>(green & 0xFF) << 8) |
           static_cast<Colour>(blue & 0xFF);
}

void fillRect(int x1, int y1, int x2, int y2, Colour colour) {
    if (!initialised) return;
    DrawOp& op = addDraw(DrawOp::Kind::fill);
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.rgb = rgbOf(colour);
}

void drawImage(int x, int y, int image) {
    if (DrawOp* op = addImageDraw(DrawOp::Kind::image, image)) {
        op->x = x;
        op->y = y;
    }
}

void drawImageOnQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int image) {
    if (DrawOp* op = addImageDraw(DrawOp::Kind::quad, image))
        op->points = {x1, y1, x2, y2, x3, y3, x4, y4};
}

void drawImageAboutPivot(int x, int y, int pivotX, int pivotY, int image) {
    if (DrawOp* op = addImageDraw(DrawOp::Kind::pivot, image)) {
        op->x = x;
        op->y = y;
        op->pivotX = pivotX;
        op->pivotY = pivotY;
    }
}

void drawImageCentred(int x, int y, int image) {
    if (DrawOp* op = addImageDraw(DrawOp::Kind::centre, image)) {
        op->x = x;
        op->y = y;
    }
}

void drawCircle(int x, int y, int radius, Colour colour, bool filled) {
    if (!initialised) return;
    DrawOp& op = addDraw(DrawOp::Kind::circle);
    op.x = x;
    op.y = y;
    op.radius = radius;
    op.rgb = rgbOf(colour);
    op.filled = filled;
}

void drawText(int x, int y, const char* text, Colour colour) {
    addTextDraw(x, y, text, colour, -1);
}

int createFont(const char* faceName, int size, int thickness, int fontType) {
    if (!initialised) return -1;
    DrawOp font;
    font.fontFace = shiftJisToUtf8(faceName != nullptr ? faceName : "");
    font.fontSize = size;
    font.fontThickness = thickness;
    font.fontType = fontType;
    return storeInFreeSlot(fonts, std::move(font));
}

// Texts already queued hold their own copy of the font's settings and are not affected.
void releaseFont(int font) {
    if (initialised && font >= 0 && font < static_cast<int>(fonts.size())) fonts[font].reset();
}

void drawTextWithFont(int x, int y, const char* text, Colour colour, int font) {
    // A handle of -1 is a font that failed to load and must draw nothing. Passed on, it would be
    // taken as the request for text without a created font.
    if (font != -1) addTextDraw(x, y, text, colour, font);
}

bool isKeyDown(int scanCode) {
    return initialised && scanCode >= 0 && scanCode < 256 && activeBackend->isKeyDown(scanCode);
}

void readAllKeys(std::uint8_t keys[256]) {
    // Cleared first so that every key reads as up when the platform has not started.
    for (int i = 0; i < 256; ++i) keys[i] = 0;
    if (initialised) activeBackend->readAllKeys(keys);
}

int loadImage(const char* path) {
    if (!initialised || path == nullptr) return -1;
    const std::string file = contentFilePath(path);
    const std::optional<ImageSize> size = activeBackend->openImage(file, transparent);
    if (!size) return -1;
    return storeInFreeSlot(images, imageOf(file, 0, 0, size->width, size->height));
}

void loadImageGrid(const char* path, int total, int across, int down, int cellWidth, int cellHeight,
                   int* handles) {
    // Set before any early return, so failure leaves all handles at -1, as do cells the sheet does
    // not yield. The array must have room for total entries.
    for (int i = 0; i < total; ++i) handles[i] = -1;
    if (!initialised || path == nullptr) return;
    const std::string file = contentFilePath(path);
    const std::optional<ImageSize> size = activeBackend->openImage(file, transparent);
    if (!size) return;
    // The result may be shorter than total; the loop follows its length and relies on it never
    // being longer.
    const std::vector<CellRect> cells =
        sheetCells(size->width, size->height, total, across, down, cellWidth, cellHeight);
    for (size_t i = 0; i < cells.size(); ++i) {
        DrawOp cell = imageOf(file, cells[i].left, cells[i].top, cells[i].width, cells[i].height);
        // The cell's position in the returned list, kept beside its rectangle in the draw.
        cell.cell = static_cast<int>(i);
        handles[i] = storeInFreeSlot(images, std::move(cell));
    }
}

void releaseImage(int image) {
    if (initialised && image >= 0 && image < static_cast<int>(images.size())) images[image].reset();
}

int loadSound(const char* path) {
    return initialised ? activeBackend->loadSound(path) : -1;
}

void playSoundLooped(int sound) {
    if (initialised && sound != -1) activeBackend->playSoundLooped(sound);
}

int soundState(int sound) {
    // The -1 answer covers both a platform that has not started and a sound that failed to load.
    return initialised && sound != -1 ? activeBackend->soundState(sound) : -1;
}

void stopSound(int sound) {
    if (initialised && sound != -1) activeBackend->stopSound(sound);
}

void playMovie(const char* path) {
    // The movie blocks until it ends, so draws queued before it are handed over first and do not
    // wait behind it.
    handOverDraws();
    if (initialised) activeBackend->playMovie(path);
}

}  // namespace platform
