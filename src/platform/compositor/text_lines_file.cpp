#include "platform/compositor/text_lines_file.h"

#include <cstdint>

#include "platform/compositor/stb_image_decoder.h"

namespace platform {
namespace {

constexpr std::string_view magic = "kobbel text lines 1\n";

void putNumber(std::string& out, std::int64_t value) {
    const auto bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((bits >> shift) & 0xFF);
}
void putText(std::string& out, std::string_view text) {
    putNumber(out, static_cast<std::int64_t>(text.size()));
    out += text;
}
void putMask(std::string& out, const AlphaMask& mask) {
    putNumber(out, mask.width);
    putNumber(out, mask.height);
    out.append(mask.alpha.begin(), mask.alpha.end());
}

// Reads the packed contents front to back; any read past the end marks them damaged.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes(bytes) {}
    bool damaged = false;

    bool atEnd() const { return bytes.empty(); }
    std::string_view take(std::size_t count) {
        if (count > bytes.size()) {
            damaged = true;
            bytes = {};
            return {};
        }
        const std::string_view taken = bytes.substr(0, count);
        bytes.remove_prefix(count);
        return taken;
    }
    std::int32_t number() {
        const std::string_view raw = take(4);
        if (raw.size() != 4) return 0;
        std::uint32_t bits = 0;
        for (int i = 3; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(raw[i]);
        return static_cast<std::int32_t>(bits);
    }
    std::size_t size() {
        const std::int32_t value = number();
        if (value < 0) damaged = true;
        return value < 0 ? 0 : static_cast<std::size_t>(value);
    }
    std::string text() { return std::string(take(size())); }
    AlphaMask mask() {
        AlphaMask mask;
        mask.width = number();
        mask.height = number();
        if (mask.width < 0 || mask.height < 0 || (mask.width > 0 && mask.height > 1 << 20)) {
            damaged = true;
            return {};
        }
        const std::string_view alpha =
            take(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height));
        mask.alpha.assign(alpha.begin(), alpha.end());
        return mask;
    }

private:
    std::string_view bytes;
};

}  // namespace

std::string packTextLines(const std::vector<TextLineEntry>& lines) {
    std::string out(magic);
    putNumber(out, static_cast<std::int64_t>(lines.size()));
    for (const TextLineEntry& line : lines) {
        out += static_cast<char>(line.font.isDefault);
        out += static_cast<char>(line.font.bold);
        out += static_cast<char>(line.font.outline);
        putNumber(out, line.font.size);
        putText(out, line.font.face);
        putText(out, line.text);
        putNumber(out, line.masks.lower);
        putMask(out, line.masks.fill);
        out += static_cast<char>(line.masks.outline.has_value());
        if (line.masks.outline) putMask(out, *line.masks.outline);
    }
    return out;
}

std::optional<std::vector<TextLineEntry>> unpackTextLines(std::string_view packed) {
    Reader in(packed);
    if (in.take(magic.size()) != magic) return std::nullopt;
    const std::size_t count = in.size();
    std::vector<TextLineEntry> lines;
    for (std::size_t i = 0; i < count && !in.damaged; ++i) {
        TextLineEntry line;
        const std::string_view flags = in.take(3);
        if (flags.size() != 3) break;
        line.font.isDefault = flags[0] != 0;
        line.font.bold = flags[1] != 0;
        line.font.outline = flags[2] != 0;
        line.font.size = in.number();
        line.font.face = in.text();
        line.text = in.text();
        line.masks.lower = in.number();
        line.masks.fill = in.mask();
        const std::string_view outlined = in.take(1);
        if (!outlined.empty() && outlined[0] != 0) line.masks.outline = in.mask();
        lines.push_back(std::move(line));
    }
    if (in.damaged || !in.atEnd()) return std::nullopt;
    return lines;
}

std::optional<std::vector<TextLineEntry>> readTextLinesFile(std::string_view compressed) {
    const std::optional<std::string> packed = inflateZlib(compressed);
    if (!packed) return std::nullopt;
    return unpackTextLines(*packed);
}

TextLinesFileRasteriser::TextLinesFileRasteriser(std::vector<TextLineEntry> entries,
                                                 MissingLine missing)
    : missing(std::move(missing)) {
    for (TextLineEntry& entry : entries)
        lines.insert_or_assign({std::move(entry.font), std::move(entry.text)},
                               std::move(entry.masks));
}

std::optional<TextLineMasks> TextLinesFileRasteriser::rasterise(const FontRequest& font,
                                                                const std::string& utf8) {
    const auto found = lines.find({font, utf8});
    if (found != lines.end()) return found->second;
    if (missing) missing(font, utf8);
    return std::nullopt;
}

}  // namespace platform
