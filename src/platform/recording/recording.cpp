/*
 * Records draw calls as DrawOp entries in place of drawing them, and takeDraws hands over the list
 * and empties it. Image files are decoded only to learn their size, and a sound is a file name
 * with a playing flag. The closed flag stands for the window: the present countdown or a movie can
 * set it, and present and pumpMessages report it. Image handles keep the colour key in force when
 * they were loaded, so setTransparentColour must come before the loads it is meant for.
 */
#include "platform/recording/recording.h"

#include <SDL_image.h>

#include <fstream>

#include "platform/handle_slots.h"
#include "platform/text.h"

namespace platform {

RecordingBackend::RecordingBackend() = default;
RecordingBackend::~RecordingBackend() = default;

int RecordingBackend::initialise() {
    // Only the window state is renewed; recorded draws, handles and the present countdown carry
    // over.
    closed = false;
    return 0;
}

void RecordingBackend::shutDown() {}

int RecordingBackend::present() {
    if (closed) return -1;
    // With presentsLeft at 2, the first call leaves 1, the second reaches 0 and closes but still
    // returns 0, and the third returns -1. A count that starts at 0 never closes the window.
    if (presentsLeft > 0 && --presentsLeft == 0) closed = true;
    return 0;
}

void RecordingBackend::setTransparentColour(int red, int green, int blue) {
    transparent = makeColour(red, green, blue);
}

int RecordingBackend::pumpMessages() {
    return closed ? -1 : 0;
}
int RecordingBackend::clearScreen() {
    return 0;
}

std::vector<DrawOp> RecordingBackend::takeDraws() {
    std::vector<DrawOp> taken;
    // The swap leaves recorded empty, so each draw is taken once.
    taken.swap(recorded);
    return taken;
}

// The reference lasts only until the next record call, which may move the list's storage.
DrawOp& RecordingBackend::record(DrawOp::Kind kind) {
    DrawOp& op = recorded.emplace_back();
    op.kind = kind;
    return op;
}

// Copies the image's details into the draw, so releasing the handle afterwards does not change
// what was recorded. An invalid handle records nothing and gives null.
DrawOp* RecordingBackend::recordImage(DrawOp::Kind kind, int image) {
    const ImageSource* source = imageSource(image);
    if (source == nullptr) return nullptr;
    DrawOp& op = record(kind);
    op.src = source->file;
    op.cell = source->cell;
    op.srcLeft = source->left;
    op.srcTop = source->top;
    op.srcWidth = source->width;
    op.srcHeight = source->height;
    op.transparent = source->transparent;
    return &op;
}

namespace {
std::array<int, 3> rgbOf(Colour colour) {
    return {static_cast<int>((colour >> 16) & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
            static_cast<int>(colour & 0xFF)};
}
}  // namespace

void RecordingBackend::fillRect(int x1, int y1, int x2, int y2, Colour colour) {
    DrawOp& op = record(DrawOp::Kind::fill);
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.rgb = rgbOf(colour);
}

void RecordingBackend::drawImage(int x, int y, int image) {
    if (DrawOp* op = recordImage(DrawOp::Kind::image, image)) {
        op->x = x;
        op->y = y;
    }
}

void RecordingBackend::drawImageOnQuad(const int xs[4], const int ys[4], int image) {
    if (DrawOp* op = recordImage(DrawOp::Kind::quad, image)) {
        for (int i = 0; i < 4; ++i) {
            // Corners are stored as x, y pairs: corner 2 goes to points[4] and points[5].
            op->points[2 * i] = xs[i];
            op->points[2 * i + 1] = ys[i];
        }
    }
}

void RecordingBackend::drawImageAboutPivot(int x, int y, int pivotX, int pivotY, int image) {
    if (DrawOp* op = recordImage(DrawOp::Kind::pivot, image)) {
        op->x = x;
        op->y = y;
        op->pivotX = pivotX;
        op->pivotY = pivotY;
    }
}

void RecordingBackend::drawImageCentred(int x, int y, int image) {
    if (DrawOp* op = recordImage(DrawOp::Kind::centre, image)) {
        op->x = x;
        op->y = y;
    }
}

void RecordingBackend::drawCircle(int x, int y, int radius, Colour colour, bool filled) {
    DrawOp& op = record(DrawOp::Kind::circle);
    op.x = x;
    op.y = y;
    op.radius = radius;
    op.rgb = rgbOf(colour);
    op.filled = filled;
}

void RecordingBackend::drawText(int x, int y, const char* text, Colour colour, int font) {
    // Font -1 records text without font details; any other handle that is not live drops the call.
    if (font != -1 && (font < 0 || font >= static_cast<int>(fonts.size()) || !fonts[font])) return;
    DrawOp& op = record(DrawOp::Kind::text);
    op.x = x;
    op.y = y;
    op.rgb = rgbOf(colour);
    op.messageFont = font != -1;
    if (op.messageFont) {
        const FontRequest& request = *fonts[font];
        op.fontFace = request.face;
        op.fontSize = request.size;
        op.fontThickness = request.thickness;
        op.fontType = request.type;
    }
    op.text = shiftJisToUtf8(text);
}

int RecordingBackend::createFont(const char* faceName, int size, int thickness, int fontType) {
    return storeInFreeSlot(fonts, FontRequest{shiftJisToUtf8(faceName != nullptr ? faceName : ""),
                                              size, thickness, fontType});
}

void RecordingBackend::releaseFont(int font) {
    if (font >= 0 && font < static_cast<int>(fonts.size())) fonts[font].reset();
}

bool RecordingBackend::isKeyDown(int scanCode) {
    return scanCode >= 0 && scanCode < 256 && keysDown[scanCode];
}

void RecordingBackend::readAllKeys(std::uint8_t keys[256]) {
    for (int i = 0; i < 256; ++i) keys[i] = keysDown[i] ? 1 : 0;
}

// Each file is decoded once and the result kept, failures included, so a file that could not be
// read stays undecoded here even if it appears later.
const RecordingBackend::Picture& RecordingBackend::probe(const std::string& file) {
    auto found = pictures.find(file);
    if (found != pictures.end()) return found->second;
    Picture picture;
    if (SDL_Surface* surface = IMG_Load(file.c_str())) {
        picture.decoded = true;
        picture.width = surface->w;
        picture.height = surface->h;
        // Only the size is kept, so the surface can be freed at once.
        SDL_FreeSurface(surface);
    }
    return pictures.emplace(file, picture).first->second;
}

// The pointer is to an entry owned by images and is valid until that handle is released.
const RecordingBackend::ImageSource* RecordingBackend::imageSource(int image) const {
    if (image < 0 || image >= static_cast<int>(images.size())) return nullptr;
    return images[image].get();
}

int RecordingBackend::loadImage(const char* path) {
    const std::string file = contentFilePath(path);
    const Picture& picture = probe(file);
    if (!picture.decoded) return -1;
    // Cell -1 marks a whole image, as opposed to a numbered cell of a grid.
    return storeImage(ImageSource{file, -1, 0, 0, picture.width, picture.height, transparent});
}

void RecordingBackend::loadImageGrid(const char* path, int total, int across, int down,
                                     int cellWidth, int cellHeight, int* handles) {
    const std::string file = contentFilePath(path);
    const Picture& picture = probe(file);
    // The sheet must hold the full grid, though a larger one is accepted. On failure handles is
    // left untouched, so the caller has to fill it with -1 beforehand.
    if (!picture.decoded || across <= 0 || down <= 0 || picture.width < across * cellWidth ||
        picture.height < down * cellHeight)
        return;
    for (int i = 0; i < total && i < across * down; ++i) {
        // Cells run row by row: with 4 across and cells of 32 by 48, cell 6 is column 2 of row 1,
        // at left 64, top 48.
        handles[i] =
            storeImage(ImageSource{file, i, (i % across) * cellWidth, (i / across) * cellHeight,
                                   cellWidth, cellHeight, transparent});
    }
}

int RecordingBackend::storeImage(const ImageSource& source) {
    return storeInFreeSlot(images, std::make_unique<ImageSource>(source));
}

void RecordingBackend::releaseImage(int image) {
    if (image >= 0 && image < static_cast<int>(images.size())) images[image].reset();
}

int RecordingBackend::liveImages() const {
    int live = 0;
    // Released handles leave empty entries behind, so the vector's size would count too many.
    for (const auto& image : images) live += image ? 1 : 0;
    return live;
}

int RecordingBackend::liveFonts() const {
    int live = 0;
    for (const auto& font : fonts) live += font ? 1 : 0;
    return live;
}

int RecordingBackend::loadSound(const char* path) {
    const std::string file = contentFilePath(path);
    std::ifstream stream(file, std::ios::binary);
    char magic[4] = {};
    // A file shorter than four bytes fails the read, and one without the Ogg signature is refused;
    // nothing beyond that is decoded.
    if (!stream.read(magic, 4) || std::string(magic, 4) != "OggS") return -1;
    sounds.push_back(std::make_unique<Sound>(Sound{file, false}));
    // Sounds are only ever added, so the index stays valid as a handle. Loading the same file
    // twice gives two handles with separate playing flags.
    return static_cast<int>(sounds.size() - 1);
}

void RecordingBackend::playSoundLooped(int sound) {
    if (sound >= 0 && sound < static_cast<int>(sounds.size())) sounds[sound]->playing = true;
}

int RecordingBackend::soundState(int sound) {
    if (sound < 0 || sound >= static_cast<int>(sounds.size())) return -1;
    return sounds[sound]->playing ? 1 : 0;
}

void RecordingBackend::stopSound(int sound) {
    if (sound >= 0 && sound < static_cast<int>(sounds.size())) sounds[sound]->playing = false;
}

bool RecordingBackend::isPlaying(const std::string& file) const {
    // Converted the same way as in loadSound, so the two paths compare equal. One playing handle
    // among several for the file is enough.
    const std::string path = contentFilePath(file);
    for (const auto& sound : sounds) {
        if (sound->file == path && sound->playing) return true;
    }
    return false;
}

// Returns at once. With closeDuringMovie set, the window counts as closed from here, so the next
// present or pumpMessages returns -1.
void RecordingBackend::playMovie(const char*) {
    ++movieCount;
    if (closeDuringMovie) closed = true;
}

}  // namespace platform
