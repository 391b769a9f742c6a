#pragma once
// A throw-away content folder for the fuzzers and the soak: the real images and music,
// and level files that are good (the castle's when present, else a small made-up one),
// so that one file at a time can be swapped for fuzzed bytes.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Every level file, as UTF-8 paths inside the content folder.
const std::vector<std::string>& levelFiles();

class ContentFolder {
public:
    // Copies the images and music from `source` (the repository's content folder). The
    // fuzzers leave out the map chips: recording 864 chip draws a frame would slow them
    // down, and which chip is drawn is worked out the same without the sheet.
    explicit ContentFolder(const std::filesystem::path& source, bool withMapChips = true);
    ~ContentFolder();
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    const std::filesystem::path& path() const { return root; }
    void write(const std::string& name, std::string_view bytes);
    void remove(const std::string& name);
    // The good bytes of a level file.
    const std::string& good(const std::string& name) const;
    void restoreGood();

private:
    std::filesystem::path root;
    std::vector<std::string> goodBytes;  // in the order of levelFiles()
};

// Runs the game on the headless back-end from program-start state for `frames` frames,
// as the trace session does; the keys of frame f are the bits of keyBytes[f % size]
// (Esc, Z, up, down, left, right).
void play(const std::filesystem::path& folder, std::string_view keyBytes, int frames);

// A fixed walk for the loader fuzzers: Z on the title, each arrow held in turn with Z
// tapped now and then, and a new game on the way.
std::string walkKeys();

// Splits at each occurrence of `marker`.
std::vector<std::string_view> splitSections(std::string_view data, std::string_view marker);
inline constexpr std::string_view sectionMarker = "\xFF\xFE\xFD\xFC";

}  // namespace fuzz
