/*
 * These tests drive assetgen::WriteAsset with real files in a scratch folder and judge it by what
 * is on disk afterwards. They cover three outcomes: a new file in folders that don't exist yet, a
 * replaced file, and a write that must throw std::runtime_error. The checks for leftovers rely on
 * the partial file being named after the target with ".partial" added.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "common/AssetFile.h"
#include "support/Files.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class AssetFileTest : public ::testing::Test {
  protected:
    // Must stay declared before folder, whose initializer calls scratch.Path(): members are
    // initialized in order of declaration.
    test_support::TempFolder scratch;
    const fs::path folder = scratch.Path();
};

}  // namespace

TEST_F(AssetFileTest, CreatesFoldersAndLeavesOnlyTheFinishedFile) {
    const fs::path path = folder / "Textures" / "Deep" / "Atlas.png";
    const std::vector<uint8_t> bytes = {1, 2, 3, 0, 255};
    assetgen::WriteAsset(path, bytes);
    EXPECT_EQ(test_support::ReadBytes(path), bytes);
    int entries = 0;
    for (auto& entry : fs::directory_iterator(path.parent_path())) entries += entry.is_regular_file();
    EXPECT_EQ(entries, 1) << "no partial file left beside it";
}

TEST_F(AssetFileTest, ReplacesAnEarlierVersion) {
    const fs::path path = folder / "Up.wav";
    assetgen::WriteAsset(path, std::vector<uint8_t>(100, 7));
    assetgen::WriteAsset(path, std::vector<uint8_t>{9});
    EXPECT_EQ(test_support::ReadBytes(path), std::vector<uint8_t>{9});
}

TEST_F(AssetFileTest, FailureThrowsAndWritesNothing) {
    // A file where the folder should be.
    const fs::path blocker = folder / "Sounds";
    // The unnamed stream closes at the end of this statement, so the blocking file exists before
    // WriteAsset runs.
    std::ofstream(blocker) << "not a folder";
    EXPECT_THROW(assetgen::WriteAsset(blocker / "Down.wav", std::vector<uint8_t>{1}), std::runtime_error);
    EXPECT_FALSE(fs::exists(folder / "Sounds.partial"));
    // A folder where the file should be: the rename fails and the partial file is cleaned up.
    fs::create_directories(folder / "Busy.png");
    fs::create_directories(folder / "Busy.png" / "inside");
    EXPECT_THROW(assetgen::WriteAsset(folder / "Busy.png", std::vector<uint8_t>{1}), std::runtime_error);
    EXPECT_FALSE(fs::exists(folder / "Busy.png.partial"));
}
