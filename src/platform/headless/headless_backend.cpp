/*
 * Stands in for a window and a sound device with state in memory. Draw lists pile up in `recorded`
 * until takeDraws() empties it, and a sound is a file name with a playing flag. The `closed` flag
 * plays the window's part: present() or playMovie() sets it, present() and pumpMessages() then
 * answer -1, and initialise() clears it.
 */
#include "platform/headless/headless_backend.h"

#include <fstream>
#include <iterator>

#include "platform/image_files.h"
#include "platform/path_text.h"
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
    // The present that uses up the count still answers 0: with 2, the second call closes and the
    // third answers -1. The initial -1 sets no limit.
    if (presentsLeft > 0 && --presentsLeft == 0) closed = true;
    return 0;
}

int HeadlessBackend::pumpMessages() {
    return closed ? -1 : 0;
}
int HeadlessBackend::clearScreen() {
    return 0;
}

std::vector<DrawOp> HeadlessBackend::takeDraws() {
    handOverDraws();
    std::vector<DrawOp> taken;
    taken.swap(recorded);
    return taken;
}

void HeadlessBackend::draw(std::vector<DrawOp>&& draws) {
    // An empty list takes over the new one whole; otherwise the new calls go behind the older
    // ones, which keeps the drawing order.
    if (recorded.empty()) {
        recorded.swap(draws);
        return;
    }
    recorded.insert(recorded.end(), std::make_move_iterator(draws.begin()),
                    std::make_move_iterator(draws.end()));
}

bool HeadlessBackend::isKeyDown(int scanCode) {
    return scanCode >= 0 && scanCode < 256 && keysDown[scanCode];
}

void HeadlessBackend::readAllKeys(std::uint8_t keys[256]) {
    for (int i = 0; i < 256; ++i) keys[i] = keysDown[i] ? 1 : 0;
}

// A file that cannot be decoded is remembered too, so it is not tried again. The reference stays
// good because a map does not move its entries.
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

std::optional<ImageSize> HeadlessBackend::openImage(const std::string& file,
                                                    std::optional<Colour>) {
    const Picture& picture = probe(file);
    if (!picture.decoded) return std::nullopt;
    return ImageSize{picture.width, picture.height};
}

int HeadlessBackend::loadSound(const char* path) {
    const std::string file = contentFilePath(path);
    std::ifstream stream(pathFromText(file), std::ios::binary);
    char magic[4] = {};
    // Only the Ogg signature is checked and nothing is decoded; a file shorter than four bytes
    // fails as well. Sounds are not removed, so an index stays valid, and loading a file twice
    // gives two sounds.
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
    // The name goes through the same call as in loadSound(), or it would not match the stored one.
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
