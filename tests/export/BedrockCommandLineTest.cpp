// `cubeharbor export mcworld`: the command line runs the same export on a creation folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "BedrockTest.h"
#include "storage/Database.h"

namespace bedrock_test {
namespace {

namespace fs = std::filesystem;

// Each test writes a creation into its own scratch folder and runs the built executable as a child
// process, so only the exit code, the printed text and the output file can be checked.
class McworldCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so a missing executable gives
        // this one message.
        ASSERT_TRUE(fs::exists(CubeharborExecutable())) << "build the `cubeharbor` target first";
    }
    // `size` is the edge of a cubic build volume and is stored as given, so a test can save a
    // creation the export must refuse.
    fs::path MakeCreation(const std::string& name, int size, const std::vector<PositionBlock>& blocks) {
        const fs::path creation = folder_ / name;
        fs::create_directories(creation);
        Database::SaveBrixmoldFileToAbsolutePath(creation.string(), blocks, Vector3i(size, size, size), {});
        return creation;
    }
    RunResult Export(const fs::path& creation, const fs::path& output) {
        // Standard error joins standard output so that the test sees the message.
        return RunProgram(
            {CubeharborExecutable().string(), "export", "mcworld", creation.string(), "-o", output.string()},
            RunOptions().ErrorsIntoOutput());
    }

    TempFolder folder_;
};

TEST_F(McworldCommand, WritesAWorldWithTheCreationAndItsPreview) {
    const std::vector<PositionBlock> blocks{PositionBlock(ColorCode::AcaciaWood, 0, 0, 0),
                                            PositionBlock(ColorCode::TerracottaCyan, 9, 3, 2)};
    const fs::path creation = MakeCreation("House", 10, blocks);
    std::ofstream(creation / "Preview.png", std::ios::binary) << "preview bytes";
    const fs::path output = folder_ / "House.mcworld";
    const RunResult result = Export(creation, output);
    ASSERT_EQ(result.exitCode, 0) << result.out;
    // The match is exact and standard error is joined in, so even a stray warning breaks it.
    EXPECT_EQ(result.out, output.string() + "\n");
    Unzip(output, folder_ / "world");
    // The preview is copied byte for byte: its content here is not an image, so any decoding or
    // conversion would fail.
    EXPECT_EQ(ReadBytes(folder_ / "world" / "world_icon.jpeg"), ReadBytes(creation / "Preview.png"));
    const RunResult judged = JudgeWorld(
        folder_ / "world", {ExpectBlock(WorldPositionOf({0, 0, 0}, 10), ColorCode::AcaciaWood),
                            ExpectBlock(WorldPositionOf({9, 3, 2}, 10), ColorCode::TerracottaCyan)});
    EXPECT_EQ(judged.exitCode, 0) << judged.out;
}

TEST_F(McworldCommand, OversizedCreationFailsWithOneLineAndNoFile) {
    // 125 is one past the limit, while the lone block sits in the first cell, so the refusal must
    // come from the volume's size.
    const fs::path creation = MakeCreation("Tower", 125, {PositionBlock(ColorCode::Stone, 0, 0, 0)});
    const fs::path output = folder_ / "Tower.mcworld";
    const RunResult result = Export(creation, output);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1) << result.out;
    EXPECT_NE(result.out.find("124"), std::string::npos) << result.out;
    EXPECT_FALSE(fs::exists(output));
}

// The folder exists but holds no creation file, which must fail without leaving an output behind.
TEST_F(McworldCommand, FolderWithoutACreationIsBadInput) {
    fs::create_directories(folder_ / "empty");
    const RunResult result = Export(folder_ / "empty", folder_ / "out.mcworld");
    EXPECT_EQ(result.exitCode, 1) << result.out;
    EXPECT_FALSE(fs::exists(folder_ / "out.mcworld"));
}

}  // namespace
}  // namespace bedrock_test
