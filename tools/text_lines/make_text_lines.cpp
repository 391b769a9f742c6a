// Build step of the browser's build: rasterises every line of text the game can draw
// (the story's lines in both languages in the message font, the title's prompt in the
// default face, and the options screen's lines) with the desktop's own rasteriser, into
// the text-lines file the browser draws them from.
// Usage: kobbel-text-lines OUTPUT STORY_TEXTS.tsv STORY_TEXTS_EN.tsv

#include <zlib.h>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "embed/table_escapes.h"
#include "platform/compositor/text_lines_file.h"
#include "platform/rules/text_style.h"
#include "platform/sdl/picture_sources.h"
#include "story/message_window.h"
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
    std::vector<std::pair<platform::FontRequest, std::string>> wanted{
        {platform::FontRequest{}, "PUSH_Z"}};  // the title's prompt, in the default face
    for (const Table* table : {&japanese, &english})
        for (const std::string& line : table->storyLines) wanted.emplace_back(messageFont, line);
    for (const auto& line : optionsScreenLines()) wanted.push_back(line);

    platform::SdlTextRasteriser rasteriser;
    if (!rasteriser.ready()) {
        std::cerr << "kobbel-text-lines: SDL_ttf did not start\n";
        return 1;
    }
    std::vector<platform::TextLineEntry> lines;
    for (const auto& [font, text] : wanted) {
        std::optional<platform::TextLineMasks> masks = rasteriser.rasterise(font, text);
        if (!masks) {
            std::cerr << "kobbel-text-lines: no font draws \"" << text << "\"\n";
            return 1;
        }
        lines.push_back({font, text, std::move(*masks)});
    }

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
