// Where the game finds its files when started from anywhere: the working folder first,
// then the trees that travel with the executable, then the configured data folder.

#include "desktop/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Gives each test its own tree under the temporary folder, with an empty working folder and an
// executable folder prefix/bin. Tests then add content where they need it.
class DataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("kobbel_data_folder_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that stopped before TearDown may have left; stale content would change
        // which folder is found.
        fs::remove_all(root);
        fs::create_directories(root / "work");
        fs::create_directories(root / "prefix/bin");
    }
    void TearDown() override { fs::remove_all(root); }

    // Makes the two subfolders that together count as content. The u8 literal has the path built
    // from UTF-8 whatever the narrow encoding is.
    fs::path content(const fs::path& relative) {
        fs::create_directories(root / relative / "Image");
        fs::create_directories(root / relative / u8"マップ");
        return root / relative;
    }

    fs::path find(const fs::path& configured) {
        return findContentFolder(root / "work", root / "prefix/bin/", configured);
    }

    fs::path root;
};

// The installed and configured folder is complete as well, so only the search order can decide.
TEST_F(DataFolder, TheWorkingFolderWinsWhenItHoldsAWholeContentFolder) {
    content("prefix/share/kobbel");
    content("work");
    EXPECT_EQ(find(root / "prefix/share/kobbel"), root / "work");
}

TEST_F(DataFolder, AFolderWithImagesOrLevelFilesAloneIsPassedOver) {
    const fs::path installed = content("prefix/share/kobbel");
    for (const char* part : {"Image", "マップ"}) {
        // Without this the second round would find both subfolders, a whole content folder, in
        // work.
        fs::remove_all(root / "work");
        fs::create_directories(root / "work" / fs::path(reinterpret_cast<const char8_t*>(part)));
        EXPECT_EQ(find({}), installed) << part;
    }
}

// The configured path does not exist, so only the executable's place can lead to the result.
TEST_F(DataFolder, AnInstalledTreeIsFoundFromTheExecutableWhereverItWasMoved) {
    const fs::path moved = content("prefix/share/kobbel");
    EXPECT_EQ(find("/nonexistent/share/kobbel"), moved);
}

TEST_F(DataFolder, ABuildTreesContentBesideOrAboveTheExecutableComesBeforeTheInstalledTree) {
    content("prefix/share/kobbel");
    content("prefix/content");
    // Paths compare by their text, so the .. has to be in the result.
    EXPECT_EQ(find({}), root / "prefix/bin/../content") << "one level above";
    content("prefix/bin/content");
    EXPECT_EQ(find({}), root / "prefix/bin/content") << "beside";
}

// An empty executable folder must skip those places and still reach the configured one.
TEST_F(DataFolder, TheConfiguredFolderIsTheLastResort) {
    const fs::path configured = content("elsewhere/kobbel");
    EXPECT_EQ(find(configured), configured);
    EXPECT_EQ(findContentFolder(root / "work", {}, configured), configured)
        << "the executable's folder cannot be told";
}

// A Music folder alone sits where installed content would be.
TEST_F(DataFolder, NoneFoundIsEmptyAndAFolderWithoutImagesOrLevelsDoesNotCount) {
    fs::create_directories(root / "prefix/share/kobbel/Music");
    EXPECT_TRUE(find(root / "elsewhere").empty());
}

}  // namespace
