/*
 * These tests drive assetgen::WriteFileAtomically against the real file system. The fixture gives
 * each test an empty folder of its own under the system's temporary directory and deletes it
 * afterwards. Success is judged by reading the bytes back and counting the files left beside them,
 * failure by the exception and the absence of a ".partial" file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "common/OutputFile.h"

namespace fs = std::filesystem;

namespace {

class OutputFileTest : public ::testing::Test {
  protected:
    // The folder carries the running test's name, so tests with different names don't share one.
    // Removing it first clears what an interrupted run left behind, where TearDown never ran.
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("cubeharbor-outputfile-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Binary mode keeps the bytes free of newline translation. A file that can't be opened reads
    // as an empty vector, not as an error.
    static std::vector<uint8_t> Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder;
};

}  // namespace

TEST_F(OutputFileTest, CreatesFoldersAndLeavesOnlyTheFinishedFile) {
    const fs::path path = folder / "Textures" / "Deep" / "Atlas.png";
    const std::vector<uint8_t> bytes = {1, 2, 3, 0, 255};
    assetgen::WriteFileAtomically(path, bytes);
    EXPECT_EQ(Read(path), bytes);
    int entries = 0;
    for (auto& entry : fs::directory_iterator(path.parent_path())) entries += entry.is_regular_file();
    EXPECT_EQ(entries, 1) << "no partial file left beside it";
}

TEST_F(OutputFileTest, ReplacesAnEarlierVersion) {
    const fs::path path = folder / "Up.wav";
    // The first version is longer than the second, so old bytes left behind the new one would
    // show.
    assetgen::WriteFileAtomically(path, std::vector<uint8_t>(100, 7));
    assetgen::WriteFileAtomically(path, std::vector<uint8_t>{9});
    EXPECT_EQ(Read(path), std::vector<uint8_t>{9});
}

TEST_F(OutputFileTest, FailureThrowsAndWritesNothing) {
    // A file where the folder should be.
    const fs::path blocker = folder / "Sounds";
    std::ofstream(blocker) << "not a folder";
    EXPECT_THROW(assetgen::WriteFileAtomically(blocker / "Down.wav", std::vector<uint8_t>{1}),
                 std::runtime_error);
    EXPECT_FALSE(fs::exists(folder / "Sounds.partial"));
    // A folder where the file should be: the rename fails and the partial file is cleaned up.
    fs::create_directories(folder / "Busy.png");
    fs::create_directories(folder / "Busy.png" / "inside");
    EXPECT_THROW(assetgen::WriteFileAtomically(folder / "Busy.png", std::vector<uint8_t>{1}),
                 std::runtime_error);
    EXPECT_FALSE(fs::exists(folder / "Busy.png.partial"));
}
