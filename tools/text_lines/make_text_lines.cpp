// Build step of the browser's build: rasterises every line of text the game can draw
// (the story's lines in both languages and the options screen's, in the message font,
// and the title's prompt in the default face) with the desktop's own rasteriser, into the
// text-lines file the browser draws them from: the glyphs of the message font, which the
// browser puts its lines together from (and lines known only while playing), and whole
// any line the glyphs would not give exactly. Prints how many were which.
// Usage: kobbel-text-lines OUTPUT STORY_TEXTS.tsv STORY_TEXTS_EN.tsv

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "embed/table_escapes.h"
#include "platform/compositor/text_lines_file.h"
#include "platform/rules/text_style.h"
#include "platform/sdl/picture_sources.h"
#include "story/message_window.h"
#include "text_lines/glyph_sets.h"
#include "text_lines/options_lines.h"

namespace {

struct Table {
    std::vector<std::string> storyLines;
    std::string messageFontFace;
};

bool readTable(const std::string& file, Table& table) {
    std::ifstream in(file);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
        const std::string name = line.substr(0, tab),
                          text = unescapeTableText(line.substr(tab + 1));
        if (name.rfind("storyStep", 0) == 0 && !text.empty()) table.storyLines.push_back(text);
        if (name == "messageFontFace") table.messageFontFace = text;
    }
    return true;
}

// The line's letters, each a UTF-8 sequence.
std::vector<std::string> lettersOf(const std::string& utf8) {
    std::vector<std::string> letters;
    for (size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        letters.push_back(utf8.substr(at, length));
        at += length;
    }
    return letters;
}

// Pixels that differ between two lines' masks; every pixel of both when their sizes differ.
int differingPixels(const platform::TextLineMasks& a, const platform::TextLineMasks& b) {
    const auto differ = [](const platform::AlphaMask& x, const platform::AlphaMask& y) {
        if (x.width != y.width || x.height != y.height)
            return static_cast<int>(x.alpha.size() + y.alpha.size());
        int count = 0;
        for (size_t i = 0; i < x.alpha.size(); ++i) count += x.alpha[i] != y.alpha[i];
        return count;
    };
    int count = differ(a.fill, b.fill) + (a.lower != b.lower ? 1 : 0);
    if (a.outline.has_value() != b.outline.has_value()) return count + 1;
    if (a.outline) count += differ(*a.outline, *b.outline);
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: kobbel-text-lines OUTPUT STORY_TEXTS.tsv STORY_TEXTS_EN.tsv\n";
        return 2;
    }
    Table japanese, english;
    for (const auto& [file, table] : {std::pair{argv[2], &japanese}, std::pair{argv[3], &english}})
        if (!readTable(file, *table)) {
            std::cerr << "kobbel-text-lines: cannot read " << file << "\n";
            return 1;
        }
    if (japanese.messageFontFace.empty()) {
        std::cerr << "kobbel-text-lines: no messageFontFace in " << argv[2] << "\n";
        return 1;
    }
    const platform::TextStyle style = platform::textStyleOf(messageFontThickness, messageFontType);
    const platform::FontRequest messageFont{false, japanese.messageFontFace, messageFontSize,
                                            style.bold, style.outline};
    platform::SdlTextRasteriser rasteriser;
    if (!rasteriser.ready()) {
        std::cerr << "kobbel-text-lines: SDL_ttf did not start\n";
        return 1;
    }
    // The title's prompt, alone in the default face, is kept whole.
    const platform::FontRequest titleFont{};
    std::optional<platform::TextLineMasks> title = rasteriser.rasterise(titleFont, "PUSH_Z");
    if (!title) {
        std::cerr << "kobbel-text-lines: no font draws \"PUSH_Z\"\n";
        return 1;
    }
    std::vector<platform::TextLineEntry> lines{{titleFont, "PUSH_Z", std::move(*title), {}}};

    // The glyphs of each font the story and the options screen draw in: every letter of
    // their lines and the printable ASCII, in the face for Latin letters only too when the
    // font has one.
    std::set<std::pair<platform::FontRequest, std::string>> wanted = optionsScreenLines();
    for (const Table* table : {&japanese, &english})
        for (const std::string& line : table->storyLines) wanted.insert({messageFont, line});
    std::map<platform::FontRequest, std::set<std::string>> letters;
    for (const auto& [font, text] : wanted) {
        for (const std::string& letter : lettersOf(text)) letters[font].insert(letter);
        for (char ascii = ' '; ascii <= '~'; ++ascii) letters[font].insert(std::string(1, ascii));
    }
    std::vector<platform::TextLineEntry> glyphs;
    using Face = platform::SdlTextRasteriser::LineFace;
    for (const auto& [font, all] : letters) {
        std::vector<std::string> own(all.begin(), all.end()), latin;
        std::copy_if(own.begin(), own.end(), std::back_inserter(latin),
                     [](const std::string& letter) { return letter.size() == 1; });
        for (const auto& [face, faceLetters] : {std::pair{Face::own, own}, {Face::latin, latin}}) {
            if (!rasteriser.fileOf(font, face)) continue;
            std::vector<platform::TextLineEntry> made =
                glyphEntries(rasteriser, font, face, faceLetters);
            if (made.empty()) {
                std::cerr << "kobbel-text-lines: no glyphs of \"" << font.face << "\"\n";
                return 1;
            }
            glyphs.insert(glyphs.end(), made.begin(), made.end());
        }
    }
    // Each line the glyphs put together exactly is left to them.
    platform::TextLinesFileRasteriser fromGlyphs(glyphs, nullptr);
    int assembled = 0, kept = 0, mostDiffering = 0;
    for (const auto& [font, text] : wanted) {
        std::optional<platform::TextLineMasks> masks = rasteriser.rasterise(font, text);
        if (!masks) {
            std::cerr << "kobbel-text-lines: no font draws \"" << text << "\"\n";
            return 1;
        }
        const std::optional<platform::TextLineMasks> put = fromGlyphs.rasterise(font, text);
        const int differing = put ? differingPixels(*put, *masks) : -1;
        if (differing == 0) {
            ++assembled;
            continue;
        }
        ++kept;
        mostDiffering = std::max(mostDiffering, differing);
        lines.push_back({font, text, std::move(*masks), std::nullopt});
    }
    lines.insert(lines.end(), glyphs.begin(), glyphs.end());
    std::cout << "kobbel-text-lines: " << wanted.size()
              << " lines of the story and the options screen: " << assembled
              << " put together exactly from " << glyphs.size() << " glyphs, " << kept
              << " kept whole (at most " << mostDiffering << " pixels differ)\n";

    const std::string packed = platform::packTextLines(lines);
    uLongf size = compressBound(packed.size());
    std::vector<Bytef> compressed(size);
    if (compress2(compressed.data(), &size, reinterpret_cast<const Bytef*>(packed.data()),
                  packed.size(), Z_BEST_COMPRESSION) != Z_OK) {
        std::cerr << "kobbel-text-lines: cannot compress\n";
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(compressed.data()), static_cast<std::streamsize>(size));
    if (!out.flush()) {
        std::cerr << "kobbel-text-lines: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
