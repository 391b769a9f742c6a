// The browser's picture sources against the desktop's: stb_image decodes every content
// image to SDL_image's pixels, and the text-lines file (made by kobbel-text-lines) draws
// every line the story and the options screen can show, whole or from its glyphs, so that
// the walkthrough's frames and the options screen compose to the same pictures from either.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "options/options_screen.h"
#include "platform/compositor/compositor.h"
#include "platform/compositor/stb_image_decoder.h"
#include "platform/compositor/text_lines_file.h"
#include "platform/rules/key_script.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/picture_sources.h"
#include "platform/text.h"
#include "platform/web/keys.h"
#include "session/trace_session.h"
#include "story/message_window.h"
#include "story/story_script.h"
#include "story/story_texts.h"

namespace {

namespace fs = std::filesystem;
using platform::DrawOp;
using platform::TextLineEntry;

const fs::path source = KOBBEL_SOURCE_DIR;

// The text-lines file as the browser's build makes it, read back as the browser reads it.
std::vector<TextLineEntry> madeTextLines() {
    const fs::path file =
        fs::temp_directory_path() / ("kobbel-text-lines-" + std::to_string(getpid()));
    const std::string command = std::string(KOBBEL_BINARY_DIR) + "/kobbel-text-lines " +
                                file.string() + " " +
                                (source / "src/story/story_texts.tsv").string() + " " +
                                (source / "src/story/story_texts_en.tsv").string();
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(file);
    auto lines = platform::readTextLinesFile(bytes);
    EXPECT_TRUE(lines.has_value()) << "the text-lines file does not read back";
    return lines.value_or(std::vector<TextLineEntry>{});
}

// The desktop's sources and the browser's, side by side; a line the file lacks fails.
struct BothSources {
    platform::SdlImageDecoder sdlImages;
    platform::SdlTextRasteriser sdlText;
    platform::Compositor desktop{sdlImages, sdlText};
    platform::StbImageDecoder stbImages;
    platform::TextLinesFileRasteriser fileText{
        madeTextLines(), [](const platform::FontRequest&, const std::string& line) {
            ADD_FAILURE() << "no picture of the line \"" << line << "\"";
        }};
    platform::Compositor browser{stbImages, fileText};
};

TEST(PackedPictures, EveryContentImageDecodesToSdlImagesPixels) {
    platform::SdlImageDecoder sdl;
    platform::StbImageDecoder stb;
    for (const auto& entry : fs::recursive_directory_iterator(source / "content")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".png" && extension != ".bmp") continue;
        const auto expected = sdl.decode(entry.path().string());
        const auto decoded = stb.decode(entry.path().string());
        ASSERT_TRUE(expected && decoded) << entry.path();
        EXPECT_EQ(decoded->width, expected->width) << entry.path();
        EXPECT_EQ(decoded->height, expected->height) << entry.path();
        EXPECT_TRUE(decoded->pixels == expected->pixels) << entry.path();
    }
}

TEST(PackedPictures, TextLinesFileRefusesDamagedBytes) {
    TextLineEntry line{platform::FontRequest{}, "PUSH_Z", {{2, 1, {0, 255}}, std::nullopt, 3}, {}};
    TextLineEntry glyph{
        platform::FontRequest{false, "face", 20, true, true},
        "f",
        {{1, 2, {9, 8}}, platform::AlphaMask{3, 4, std::vector<std::uint8_t>(12, 7)}, 0},
        platform::GlyphPlacing{true, 640, 1, 2, 0, 1, {{"i", -12}, {"l", 5}}}};
    const std::string packed = platform::packTextLines({line, glyph});
    const auto read = platform::unpackTextLines(packed);
    ASSERT_TRUE(read && read->size() == 2);
    EXPECT_EQ((*read)[0].text, "PUSH_Z");
    EXPECT_EQ((*read)[0].masks.fill.alpha, line.masks.fill.alpha);
    EXPECT_EQ((*read)[0].masks.lower, 3);
    EXPECT_FALSE((*read)[0].glyph);
    EXPECT_EQ((*read)[1].font, glyph.font);
    EXPECT_EQ((*read)[1].masks.outline->alpha, glyph.masks.outline->alpha);
    EXPECT_EQ((*read)[1].glyph, glyph.glyph);
    // Cut anywhere, longer, or of the first version (no glyphs): none of it is read.
    for (size_t cut = 0; cut < packed.size(); ++cut)
        EXPECT_FALSE(platform::unpackTextLines(packed.substr(0, cut))) << cut;
    for (const std::string& damaged :
         {packed + "x", std::string("kobbel text lines 1\n") + packed.substr(20)})
        EXPECT_FALSE(platform::unpackTextLines(damaged));
    EXPECT_FALSE(platform::readTextLinesFile(packed));  // not compressed
}

// The masks of a line from the file and from the desktop's rasteriser are the same.
void expectSameMasks(const std::optional<platform::TextLineMasks>& drawn,
                     const std::optional<platform::TextLineMasks>& expected,
                     const std::string& line) {
    ASSERT_TRUE(expected && drawn) << line;
    EXPECT_EQ(drawn->lower, expected->lower) << line;
    EXPECT_EQ(drawn->fill.width, expected->fill.width) << line;
    EXPECT_EQ(drawn->fill.height, expected->fill.height) << line;
    EXPECT_TRUE(drawn->fill.alpha == expected->fill.alpha) << line;
    ASSERT_EQ(drawn->outline.has_value(), expected->outline.has_value()) << line;
    if (drawn->outline) {
        EXPECT_TRUE(drawn->outline->alpha == expected->outline->alpha) << line;
    }
}

// The font the message window and the options screen draw in.
platform::FontRequest messageFont() {
    DrawOp message;
    message.kind = DrawOp::Kind::text;
    message.createdFont = true;
    message.fontFace = platform::shiftJisToUtf8(messageFontFace);
    message.fontSize = messageFontSize;
    message.fontThickness = messageFontThickness;
    message.fontType = messageFontType;
    return platform::fontRequestOf(message);
}

TEST(PackedPictures, TextLinesFileDrawsEveryLineOfTheStoryInBothLanguages) {
    if (!platform::japaneseFontInstalled()) GTEST_SKIP() << "no Japanese face installed";
    platform::TextLinesFileRasteriser fileText(
        madeTextLines(), [](const platform::FontRequest&, const std::string& line) {
            ADD_FAILURE() << "no picture of the line \"" << line << "\"";
        });
    platform::SdlTextRasteriser sdlText;
    const platform::FontRequest font = messageFont();
    for (Language language : {Language::japanese, Language::english}) {
        for (const StoryEntry& entry : storyScript) {
            for (int i = 0; i < 3; ++i) {
                const std::string line = platform::shiftJisToUtf8(entry.linesIn(language)[i]);
                if (!line.empty())
                    expectSameMasks(fileText.rasterise(font, line), sdlText.rasterise(font, line),
                                    line);
            }
        }
    }
}

// Every frame of the walkthrough whose texts differ from the frame before, in both
// languages: the browser's sources compose it to the desktop's picture.
TEST(PackedPictures, WalkthroughFramesWithTextComposeAsOnTheDesktop) {
    if (!platform::japaneseFontInstalled()) GTEST_SKIP() << "no Japanese face installed";
    // The session moves into the content folder; the other tests stay where they were.
    struct Return {
        fs::path folder = fs::current_path();
        ~Return() { fs::current_path(folder); }
    } returnAfter;
    BothSources sources;
    std::ifstream keys(source / "tests/walkthrough/castle.keys", std::ios::binary);
    std::string error;
    const auto rules = platform::parseKeyScript(keys, error);
    ASSERT_TRUE(rules) << error;
    for (Language language : {Language::japanese, Language::english}) {
        TraceSession session((source / "content").string(), *rules, language);
        std::vector<std::string> shownBefore;
        int compared = 0;
        while (session.framesRun() < 2660 && session.runFrame()) {
            std::vector<std::string> shown;
            for (const DrawOp& op : session.draws())
                if (op.kind == DrawOp::Kind::text && !op.text.empty()) shown.push_back(op.text);
            if (shown.empty() || shown == shownBefore) continue;
            shownBefore = shown;
            ++compared;
            const platform::PixelImage expected = sources.desktop.picture(session.draws());
            const platform::PixelImage drawn = sources.browser.picture(session.draws());
            ASSERT_TRUE(drawn.pixels == expected.pixels)
                << "frame " << session.framesRun() << ", " << shown.front();
        }
        EXPECT_GT(compared, 0);
    }
}

// The options screen in the browser, walked as a player would in both languages: each
// state composes from the file to the desktop's own picture.
TEST(PackedPictures, OptionsScreenComposesAsOnTheDesktop) {
    if (!platform::japaneseFontInstalled()) GTEST_SKIP() << "no Japanese face installed";
    using platform::MenuInput;
    using Meaning = MenuInput::Meaning;
    BothSources sources;
    const OptionsScreen::Bindings bindings{
        platform::web::keyForName, platform::padButtonNamed, platform::web::defaultKeyBindings(),
        platform::defaultPadBindings(), platform::web::defaultPauseKeys()};
    const auto key = [](Meaning meaning) { return MenuInput{MenuInput::Source::key, meaning, {}}; };
    // From the main page's top: each row's value changed both ways, the defaults restored,
    // then the controls page and a key awaited for each action.
    std::vector<MenuInput> presses;
    for (int row = 0; row < 6; ++row) {
        presses.push_back(key(Meaning::down));
        presses.push_back(key(Meaning::left));
        presses.push_back(key(Meaning::right));
        presses.push_back(key(Meaning::left));
    }
    presses.push_back(key(Meaning::confirm));  // restore the defaults
    presses.push_back(key(Meaning::up));
    presses.push_back(key(Meaning::confirm));  // the controls page
    for (int action = 0; action < platform::gameActionCount; ++action) {
        presses.push_back(key(Meaning::confirm));
        presses.push_back(key(Meaning::pause));
        presses.push_back(key(Meaning::down));
    }
    // On New game's row: a key bound, then refused for Confirm while New game has it, a key
    // the page keeps, and a pad button bound.
    const auto named = [](MenuInput::Source source, const char* name) {
        return MenuInput{source, Meaning::none, name};
    };
    for (const MenuInput& press :
         {key(Meaning::up), key(Meaning::confirm), named(MenuInput::Source::key, "Keypad 7"),
          key(Meaning::up), key(Meaning::confirm), named(MenuInput::Source::key, "Keypad 7"),
          key(Meaning::confirm), named(MenuInput::Source::key, "F11"), key(Meaning::confirm),
          named(MenuInput::Source::padButton, "leftshoulder"), key(Meaning::none)})
        presses.push_back(press);
    for (Language language : {Language::japanese, Language::english}) {
        Settings settings;
        OptionsScreen screen(settings, bindings, language, language, OptionsPlace::browser);
        screen.open();
        int state = 0;
        for (const MenuInput& press : presses) {
            const platform::PixelImage expected = sources.desktop.picture(screen.draws());
            const platform::PixelImage drawn = sources.browser.picture(screen.draws());
            ASSERT_TRUE(drawn.pixels == expected.pixels)
                << languageName(language) << ", state " << state << ": "
                << screen.texts()[screen.texts().size() - 2].text;
            screen.handle(press);
            ++state;
        }
        EXPECT_EQ(screen.page(), OptionsScreen::Page::controls);
        EXPECT_EQ(settings.padBindings.size(), 1u);
    }
}

// Lines the file does not hold, such as a list of keys from a settings file, are put
// together from its glyphs exactly as the desktop draws them; a letter with no glyph is
// reported as before.
TEST(PackedPictures, LinesKnownOnlyWhilePlayingArePutTogetherFromGlyphs) {
    if (!platform::japaneseFontInstalled()) GTEST_SKIP() << "no Japanese face installed";
    std::vector<std::string> missing;
    platform::TextLinesFileRasteriser fileText(
        madeTextLines(),
        [&](const platform::FontRequest&, const std::string& line) { missing.push_back(line); });
    platform::SdlTextRasteriser sdlText;
    const platform::FontRequest font = messageFont();
    // Latin lines (their own face: kerning, ligatures), and mixed ones (descenders).
    for (const std::string line :
         {"Up, W, Keypad 8", "Left Shift +2", "W, A, S, D", "AVAWAT To Ty", "office fly affine",
          "<{[(|)]}> ~`'\"^_@#$%&*", "g, j, p, q, y; Q", "決定: Keypad 7, Right Shift",
          "上: gjpqy, Office; <@>", "右: 7"})
        expectSameMasks(fileText.rasterise(font, line), sdlText.rasterise(font, line), line);
    EXPECT_TRUE(missing.empty()) << missing.front();
    for (const std::string line : {"猫: Up", "Ümlaut", "Tab\tKey"}) {
        EXPECT_FALSE(fileText.rasterise(font, line)) << line;
        ASSERT_FALSE(missing.empty());
        EXPECT_EQ(missing.back(), line);
    }
    EXPECT_EQ(missing.size(), 3u);
}

}  // namespace
