// The boxes a Windows player sees when the game cannot start: in their language, telling
// them what to do with the zip, never asking for a command-line option.

#include "desktop/fault_box.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FaultBox, ContentFaultAdvisesUnzippingAndDropsTheOption) {
    const std::string problem =
        "no game content (Image/ and マップ/) in the working folder C:\\ゲーム nor in "
        "C:\\ゲーム\\content; give --content FOLDER";
    for (const Language language : {Language::japanese, Language::english}) {
        const std::string text = contentFaultBoxText(problem, language);
        SCOPED_TRACE(text);
        EXPECT_NE(text.find("kobbel.exe"), std::string::npos);
        EXPECT_NE(text.find("C:\\ゲーム\\content"), std::string::npos) << "the folders looked in";
        EXPECT_EQ(text.find("--content"), std::string::npos);
    }
    EXPECT_NE(contentFaultBoxText(problem, Language::japanese).find("展開"), std::string::npos);
    EXPECT_NE(contentFaultBoxText(problem, Language::english).find("Extract All"),
              std::string::npos);
}

TEST(FaultBox, AdviceInsideAProblemIsKept) {
    // Only the option at the end is standard error's advice; a folder may be named so.
    const std::string problem =
        "C:\\give --content FOLDER\\x: level file マップ/map3.csv is missing";
    EXPECT_NE(contentFaultBoxText(problem, Language::english).find(problem), std::string::npos);
}

TEST(FaultBox, CommandLineFaultNamesTheErrorAndHelp) {
    for (const Language language : {Language::japanese, Language::english}) {
        const std::string text = commandLineFaultBoxText("unknown option '--flulscreen'", language);
        EXPECT_NE(text.find("--flulscreen"), std::string::npos);
        EXPECT_NE(text.find("kobbel.exe --help"), std::string::npos);
    }
}

}  // namespace
