#include "platform/headless/headless_backend.h"

#include <fstream>

#include "platform/handle_slots.h"
#include "platform/image_files.h"
#include "platform/rules/sheet_cells.h"
#include "platform/text.h"

namespace platform {

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::~HeadlessBackend() = default;

int HeadlessBackend::initialise() {
    closed = false;
    return 0;
}

void HeadlessBackend::shutDown() {}

int HeadlessBackend::present() {
    if (closed) return -1;
    if (presentsLeft > 0 && --presentsLeft == 0) closed = true;
    return 0;
}

void HeadlessBackend::setTransparentColour(int red, int green, int blue) {
    transparent = makeColour(red, green, blue);
}

int HeadlessBackend::pumpMessages() {
    return closed ? -1 : 0;
}
int HeadlessBackend::clearScreen() {
    return 0;
}

std::vector<DrawOp> HeadlessBackend::takeDraws() {
    std::vector<DrawOp> taken;
    taken.swap(recorded);
    return taken;
}

DrawOp& HeadlessBackend::record(DrawOp::Kind kind) {
    DrawOp& op = recorded.emplace_back();
    op.kind = kind;
    return op;
}

DrawOp* HeadlessBackend::recordImage(DrawOp::Kind kind, int image) {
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

void HeadlessBackend::fillRect(int x1, int y1, int x2, int y2, Colour colour) {
    DrawOp& op = record(DrawOp::Kind::fill);
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.rgb = rgbOf(colour);
}

void HeadlessBackend::drawImage(int x, int y, int image) {
    if (DrawOp* op = recordImage(DrawOp::Kind::image, image)) {
        op->x = x;
        op->y = y;
    }
}

void HeadlessBackend::drawImageOnQuad(const int xs[4], const int ys[4], int image) {
    if (DrawOp* op = recordImage(DrawOp::Kind::quad, image)) {
        for (int i = 0; i < 4; ++i) {
            op->points[2 * i] = xs[i];
            op->points[2 * i + 1] = ys[i];
        }
    }
}

void HeadlessBackend::drawImageAboutPivot(int x, int y, int pivotX, int pivotY, int image) {
    if (DrawOp* op = recordImage(DrawOp::Kind::pivot, image)) {
        op->x = x;
        op->y = y;
        op->pivotX = pivotX;
        op->pivotY = pivotY;
    }
}

void HeadlessBackend::drawImageCentred(int x, int y, int image) {
    if (DrawOp* op = recordImage(DrawOp::Kind::centre, image)) {
        op->x = x;
        op->y = y;
    }
}

void HeadlessBackend::drawCircle(int x, int y, int radius, Colour colour, bool filled) {
    DrawOp& op = record(DrawOp::Kind::circle);
    op.x = x;
    op.y = y;
    op.radius = radius;
    op.rgb = rgbOf(colour);
    op.filled = filled;
}

void HeadlessBackend::drawText(int x, int y, const char* text, Colour colour, int font) {
    if (font != -1 && (font < 0 || font >= static_cast<int>(fonts.size()) || !fonts[font])) return;
    DrawOp& op = record(DrawOp::Kind::text);
    op.x = x;
    op.y = y;
    op.rgb = rgbOf(colour);
    op.createdFont = font != -1;
    if (op.createdFont) {
        const FontRequest& request = *fonts[font];
        op.fontFace = request.face;
        op.fontSize = request.size;
        op.fontThickness = request.thickness;
        op.fontType = request.type;
    }
    op.text = shiftJisToUtf8(text);
}

int HeadlessBackend::createFont(const char* faceName, int size, int thickness, int fontType) {
    return storeInFreeSlot(fonts, FontRequest{shiftJisToUtf8(faceName != nullptr ? faceName : ""),
                                              size, thickness, fontType});
}

void HeadlessBackend::releaseFont(int font) {
    if (font >= 0 && font < static_cast<int>(fonts.size())) fonts[font].reset();
}

bool HeadlessBackend::isKeyDown(int scanCode) {
    return scanCode >= 0 && scanCode < 256 && keysDown[scanCode];
}

void HeadlessBackend::readAllKeys(std::uint8_t keys[256]) {
    for (int i = 0; i < 256; ++i) keys[i] = keysDown[i] ? 1 : 0;
}

const HeadlessBackend::Picture& HeadlessBackend::probe(const std::string& file) {
    auto found = pictures.find(file);
    if (found != pictures.end()) return found->second;
    Picture picture;
    if (const auto size = decodedImageSize(file)) {
        picture.decoded = true;
        picture.width = size->width;
        picture.height = size->height;
    }
    return pictures.emplace(file, picture).first->second;
}

const HeadlessBackend::ImageSource* HeadlessBackend::imageSource(int image) const {
    if (image < 0 || image >= static_cast<int>(images.size())) return nullptr;
    return images[image].get();
}

int HeadlessBackend::loadImage(const char* path) {
    const std::string file = contentFilePath(path);
    const Picture& picture = probe(file);
    if (!picture.decoded) return -1;
    return storeImage(ImageSource{file, -1, 0, 0, picture.width, picture.height, transparent});
}

void HeadlessBackend::loadImageGrid(const char* path, int total, int across, int down,
                                    int cellWidth, int cellHeight, int* handles) {
    const std::string file = contentFilePath(path);
    const Picture& picture = probe(file);
    if (!picture.decoded) return;
    const auto cells =
        sheetCells(picture.width, picture.height, total, across, down, cellWidth, cellHeight);
    for (size_t i = 0; i < cells.size(); ++i) {
        const CellRect& cell = cells[i];
        handles[i] = storeImage(ImageSource{file, static_cast<int>(i), cell.left, cell.top,
                                            cell.width, cell.height, transparent});
    }
}

int HeadlessBackend::storeImage(const ImageSource& source) {
    return storeInFreeSlot(images, std::make_unique<ImageSource>(source));
}

void HeadlessBackend::releaseImage(int image) {
    if (image >= 0 && image < static_cast<int>(images.size())) images[image].reset();
}

int HeadlessBackend::liveImages() const {
    int live = 0;
    for (const auto& image : images) live += image ? 1 : 0;
    return live;
}

int HeadlessBackend::liveFonts() const {
    int live = 0;
    for (const auto& font : fonts) live += font ? 1 : 0;
    return live;
}

int HeadlessBackend::loadSound(const char* path) {
    const std::string file = contentFilePath(path);
    std::ifstream stream(file, std::ios::binary);
    char magic[4] = {};
    if (!stream.read(magic, 4) || std::string(magic, 4) != "OggS") return -1;
    sounds.push_back(std::make_unique<Sound>(Sound{file, false}));
    return static_cast<int>(sounds.size() - 1);
}

void HeadlessBackend::playSoundLooped(int sound) {
    if (sound >= 0 && sound < static_cast<int>(sounds.size())) sounds[sound]->playing = true;
}

int HeadlessBackend::soundState(int sound) {
    if (sound < 0 || sound >= static_cast<int>(sounds.size())) return -1;
    return sounds[sound]->playing ? 1 : 0;
}

void HeadlessBackend::stopSound(int sound) {
    if (sound >= 0 && sound < static_cast<int>(sounds.size())) sounds[sound]->playing = false;
}

bool HeadlessBackend::isPlaying(const std::string& file) const {
    const std::string path = contentFilePath(file);
    for (const auto& sound : sounds) {
        if (sound->file == path && sound->playing) return true;
    }
    return false;
}

void HeadlessBackend::playMovie(const char*) {
    ++movieCount;
    if (closeDuringMovie) closed = true;
}

}  // namespace platform
