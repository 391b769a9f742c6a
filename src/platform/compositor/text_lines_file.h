#pragma once
// The text-lines file: every line of text a build can draw, rasterised ahead of time by
// the desktop's rasteriser, for a back-end that has no rasteriser of its own (the
// browser). The file is zlib-compressed; inside, each line is its font request, its
// UTF-8 text and its masks.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/compositor/compositor.h"

namespace platform {

struct TextLineEntry {
    FontRequest font;
    std::string text;  // UTF-8
    TextLineMasks masks;
};

// The lines as the file's contents before compression.
std::string packTextLines(const std::vector<TextLineEntry>& lines);
// The lines of a whole file (compressed); none when it is damaged.
std::optional<std::vector<TextLineEntry>> readTextLinesFile(std::string_view compressed);
// The lines of uncompressed contents; none when they are damaged.
std::optional<std::vector<TextLineEntry>> unpackTextLines(std::string_view packed);

// Answers the compositor from the file's lines. A line that is not in the file is told to
// `missing` (and draws nothing): a build that forgot a line shows it as a fault.
class TextLinesFileRasteriser : public TextRasteriser {
public:
    using MissingLine = std::function<void(const FontRequest&, const std::string&)>;
    TextLinesFileRasteriser(std::vector<TextLineEntry> lines, MissingLine missing);

    std::optional<TextLineMasks> rasterise(const FontRequest& font,
                                           const std::string& utf8) override;

private:
    std::map<std::pair<FontRequest, std::string>, TextLineMasks> lines;
    MissingLine missing;
};

}  // namespace platform
