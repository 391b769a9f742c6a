// The compositor's rules on pictures small enough to check by hand: the blend, fills,
// the quad's two triangles, text over its outline, and a draw list with a colour key.

#include "platform/compositor/compositor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/compositor/blending.h"

namespace {

using platform::AlphaMask;
using platform::Coverage;
using platform::DrawOp;
using platform::PixelImage;

// Checks blends, fills, clipped parts, quads, text lines and a whole draw list against pixels
// worked out by hand or by a plain second version of the arithmetic. A pixel is one word with
// alpha in the top byte, then red, green and blue. blendPixel and drawQuad round differently, the
// first dividing by 256 and the second by 255, so each has its own expected values. The draw list
// test feeds the compositor from two fakes that record what they are asked for, which shows that
// repeated pictures and lines are fetched once.
constexpr std::uint32_t black = 0xFF000000;

TEST(Blending, PixelByTheSoftwareRenderersArithmetic) {
    struct Case {
        std::uint32_t target, source, expected;
    };
    // Each product is truncated before the sum, so even an opaque target loses a little. In the
    // last row every white channel becomes 255 * 254 / 256 = 253, and alpha gets 1 * 255 / 256 = 0
    // plus 253, hence FD throughout.
    const Case cases[] = {
        {0xFF123456, 0x00FFFFFF, 0xFF123456},  // see-through: untouched
        {0xFF123456, 0xFFABCDEF, 0xFFABCDEF},  // opaque: replaced
        // Half: each channel s * 128 / 256 + d * 127 / 256, truncated; alpha likewise
        // with the source's own counted as 255.
        {0xFF0000FF, 0x80FF0000, 0xFD7F007E},
        {0x00000000, 0x80FFFFFF, 0x7F7F7F7F},
        {0xFFFFFFFF, 0x01000000, 0xFDFDFDFD},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::blendPixel(c.target, c.source), c.expected) << std::hex << c.source;
}

// The blends weigh two channels in one word; each channel must still come out as if
// weighed alone, at every opacity and at the channels' extremes.
TEST(Blending, EveryOpacityBlendsEachChannelAlone) {
    const std::uint32_t levels[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
    const auto channels = [](std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; };
    PixelImage texel(1, 1);
    for (std::uint32_t a = 0; a < 256; ++a) {
        for (std::uint32_t s : levels) {
            for (std::uint32_t d : levels) {
                // Neighbouring channels get different values, so that a carry or a remainder
                // leaking from one channel into the next changes the result.
                const std::uint32_t source = (a << 24) | (s << 16) | (d << 8) | (255 - s);
                const std::uint32_t target = (d << 24) | (d << 16) | (s << 8) | (255 - d);
                std::uint32_t overParts = 0, overQuad = 0;
                for (int shift : {16, 8, 0}) {
                    const std::uint32_t sc = channels(source, shift), dc = channels(target, shift);
                    overParts |= ((sc * a >> 8) + (dc * (255 - a) >> 8)) << shift;
                    // Dividing by 255 keeps slightly more than the shift above: 255 at opacity 128
                    // gives 128 here but 127 there. The two truncated terms add up to at most 255,
                    // so no channel overflows into its neighbour.
                    overQuad |= (sc * a / 255 + dc * (255 - a) / 255) << shift;
                }
                if (a > 0 && a < 255) {
                    overParts |=
                        std::min<std::uint32_t>(((a * 255) >> 8) + ((d * (255 - a)) >> 8), 255)
                        << 24;
                } else {
                    // Both ends replace the colour bits gathered above, because the formula would
                    // darken them: at opacity 255 a channel of 255 would come out as 255 * 255 /
                    // 256 = 254.
                    overParts = a == 0 ? target : source;
                }
                // No special ends are needed here: division by 255 is exact at 0 and 255, giving
                // back the target or the source.
                overQuad |= (a + (255 - a) * d / 255) << 24;
                EXPECT_EQ(platform::blendPixel(target, source), overParts)
                    << std::hex << target << " " << source;
                texel.pixels = {source};
                PixelImage quad(2, 2, target);
                platform::drawQuad(quad, texel, {0, 0, 1, 1}, {0, 0, 2, 0, 2, 2, 0, 2});
                EXPECT_EQ(quad.at(1, 1), overQuad) << std::hex << target << " " << source;
            }
        }
    }
}

TEST(Blending, FillTakesCornersEitherWayWithoutTheFarEdges) {
    PixelImage target(4, 3, black);
    // The corners are sorted first, so this fills columns 1 and 2 of rows 0 and 1; column 3 and
    // row 2 are the excluded far edges.
    platform::fillRect(target, 3, 2, 1, 0, 0xFFFFFFFF);
    const std::vector<std::uint32_t> expected = {black, 0xFFFFFFFF, 0xFFFFFFFF, black,
                                                 black, 0xFFFFFFFF, 0xFFFFFFFF, black,
                                                 black, black,      black,      black};
    EXPECT_EQ(target.pixels, expected);
    platform::fillRect(target, -5, 1, 2, 1, 0xFF00FF00);   // no height: nothing
    platform::fillRect(target, -5, -5, 1, 9, 0xFF00FF00);  // clipped to the picture
    EXPECT_EQ(target.at(0, 0), 0xFF00FF00u);
    EXPECT_EQ(target.at(0, 2), 0xFF00FF00u);
    EXPECT_EQ(target.at(1, 2), black);
}

TEST(Blending, CoverageOfAPartSaysTheCheapestWay) {
    PixelImage source(3, 1);
    source.pixels = {0x00000000, 0xFF112233, 0x80112233};
    // A part is x, y, width and height. It is nothing when its alphas are all 0 and wholly when
    // all are FF; a mixture of the two, or a single half-opaque pixel, is partly.
    EXPECT_EQ(platform::coverageOf(source, {0, 0, 1, 1}), Coverage::nothing);
    EXPECT_EQ(platform::coverageOf(source, {1, 0, 1, 1}), Coverage::wholly);
    EXPECT_EQ(platform::coverageOf(source, {0, 0, 2, 1}), Coverage::partly);
    EXPECT_EQ(platform::coverageOf(source, {2, 0, 1, 1}), Coverage::partly);
    EXPECT_EQ(platform::coverageOf(source, {5, 0, 1, 1}), Coverage::nothing);  // outside
}

TEST(Blending, PartsAreClippedToTheTarget) {
    PixelImage source(2, 2);
    source.pixels = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004};
    PixelImage target(2, 2, black);
    // Only the source's top right pixel lands inside, at (0, 1): its left column falls at x = -1
    // and its bottom row at y = 2.
    platform::copyPart(target, source, {0, 0, 2, 2}, -1, 1);
    EXPECT_EQ(target.pixels, (std::vector<std::uint32_t>{black, black, 0xFF000002, black}));
    platform::blendPart(target, source, {0, 0, 2, 2}, 1, -1);
    EXPECT_EQ(target.pixels, (std::vector<std::uint32_t>{black, 0xFF000003, 0xFF000002, black}));
}

// A square quad: its two triangles share the diagonal, and each pixel is blended once.
// Texels run from the first to the last one inclusive, so 3 texels over 4 pixels are
// taken as 0, 0, 1, 1.
TEST(Blending, QuadCoversEachPixelOnceWithTheNearestTexel) {
    PixelImage source(3, 1);
    // Half opacity makes a double blend visible: red over black gives 128 once, but 128 + 128 *
    // 127 / 255 = 191 if a pixel on the shared diagonal were drawn twice.
    source.pixels = {0x80FF0000, 0x8000FF00, 0x800000FF};
    PixelImage target(6, 6, black);
    platform::drawQuad(target, source, {0, 0, 3, 1}, {1, 1, 5, 1, 5, 5, 1, 5});
    const int texelOf[4] = {0, 0, 1, 1};
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 1 && x < 5 && y >= 1 && y < 5;
            // Over black, s * 128 / 255 of the texel's own channel and nothing else.
            const std::uint32_t expected = !inside               ? black
                                           : texelOf[x - 1] == 0 ? 0xFF800000
                                                                 : 0xFF008000;
            EXPECT_EQ(target.at(x, y), expected) << x << "," << y;
        }
    }
    // Off the picture and flat quads draw nothing and do not fail.
    const PixelImage untouched = target;
    platform::drawQuad(target, source, {0, 0, 3, 1}, {-9, -9, -5, -9, -5, -5, -9, -5});
    platform::drawQuad(target, source, {0, 0, 3, 1}, {1, 1, 3, 1, 5, 1, 2, 1});
    EXPECT_EQ(target.pixels, untouched.pixels);
}

TEST(TextLines, GlyphsGoOverTheirOutlineOnePixelIn) {
    platform::TextLineMasks masks;
    masks.fill = AlphaMask{1, 1, {255}};
    masks.outline = AlphaMask{3, 3, std::vector<std::uint8_t>(9, 255)};
    const platform::TextLinePicture line = platform::composeTextLine(masks, 0xFF00FF00);
    EXPECT_EQ(line.offset, 1);
    EXPECT_EQ(line.pixels.at(1, 1), 0xFF00FF00u);
    EXPECT_EQ(line.pixels.at(0, 0), 0xFF000000u);
    masks.outline.reset();
    // Without an outline the picture is the fill mask itself in the line's colour, and the colour
    // stays in the word even where alpha is 0.
    masks.fill = AlphaMask{2, 1, {0, 128}};
    const platform::TextLinePicture plain = platform::composeTextLine(masks, 0xFFABCDEF);
    EXPECT_EQ(plain.offset, 0);
    EXPECT_EQ(plain.pixels.pixels, (std::vector<std::uint32_t>{0x00ABCDEF, 0x80ABCDEF}));
}

class CountingImages : public platform::ImageDecoder {
public:
    std::optional<PixelImage> decode(const std::string& file) override {
        // Counted before the file name is checked, so a failed decode counts too; the test expects
        // none.png to be asked for once only.
        ++decoded[file];
        if (file != "two.png") return std::nullopt;
        PixelImage image(2, 1);
        image.pixels = {0xFF00FF00, 0xFF123456};
        return image;
    }
    std::map<std::string, int> decoded;
};

class BoxText : public platform::TextRasteriser {
public:
    std::optional<platform::TextLineMasks> rasterise(const platform::FontRequest& font,
                                                     const std::string& utf8) override {
        requests.push_back(font);
        platform::TextLineMasks masks;
        // One opaque pixel for each byte and no outline, so "ab" must appear as exactly two pixels
        // starting at the operation's own x.
        masks.fill = AlphaMask{static_cast<int>(utf8.size()), 1,
                               std::vector<std::uint8_t>(utf8.size(), 255)};
        return masks;
    }
    std::vector<platform::FontRequest> requests;
};

TEST(Compositor, DrawListWithAColourKeyCentresAndText) {
    CountingImages images;
    BoxText text;
    platform::Compositor compositor(images, text);
    DrawOp keyed;
    keyed.kind = DrawOp::Kind::centre;
    keyed.src = "two.png";
    keyed.srcWidth = 2;
    keyed.srcHeight = 1;
    // The key has no alpha byte. It matches the first texel, so column 1 stays black and only the
    // second texel shows, in column 2.
    keyed.transparent = 0x00FF00;
    keyed.x = 2;  // centred: drawn from x - 1
    keyed.y = 0;
    DrawOp missing = keyed;
    missing.src = "none.png";
    DrawOp words;
    words.kind = DrawOp::Kind::text;
    words.text = "ab";
    words.x = 1;
    words.y = 2;
    words.rgb = {255, 0, 0};
    words.createdFont = true;
    words.fontFace = "face";
    words.fontSize = 20;
    words.fontThickness = 7;
    words.fontType = 1;
    // The missing picture draws nothing and does not stop the operations after it. Keyed and words
    // come twice to show that the second drawing needs neither another decode nor another
    // rasterising.
    const PixelImage picture = compositor.picture({keyed, missing, words, keyed, words}, 4, 3);
    EXPECT_EQ(picture.pixels, (std::vector<std::uint32_t>{black, black, 0xFF123456, black,  //
                                                          black, black, black, black,       //
                                                          black, 0xFFFF0000, 0xFFFF0000, black}));
    EXPECT_EQ(images.decoded, (std::map<std::string, int>{{"two.png", 1}, {"none.png", 1}}));
    ASSERT_EQ(text.requests.size(), 1u);  // each line rasterised once
    EXPECT_EQ(text.requests[0], (platform::FontRequest{false, "face", 20, true, true}));
}

}  // namespace
