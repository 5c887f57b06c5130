// `cubeharbor export mcworld`: the command line runs the same export on a creation folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>

#include "engine/ImageCodec.h"
#include "storage/Database.h"
#include "support/export/BedrockTestSupport.h"

namespace bedrock_test {
namespace {

namespace fs = std::filesystem;

// Creation folders are built inside a temporary folder, the built executable runs on them as a
// separate process, and the tests judge its exit code, its printed lines and what it leaves on
// disk. Where a world is expected, the output file is unzipped beside it and its blocks, name or
// icon are compared with what went in. Where a failure is expected, the output path must not
// exist. GoogleTest makes a new fixture for each test, so folder names need to differ only within
// one test.
class McworldCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a missing executable gives
        // this one message instead of a trail of failed exports.
        ASSERT_TRUE(fs::exists(CubeharborExecutable())) << "build the `cubeharbor` target first";
    }
    fs::path MakeCreation(const std::string& name, int size, const std::vector<PositionBlock>& blocks) {
        const fs::path creation = folder_ / name;
        fs::create_directories(creation);
        // The size is the edge of a cubic grid, so positions run from 0 to size - 1 on each axis;
        // a block at x = 9 needs a size of at least 10.
        Database::SaveBrixmoldFileToAbsolutePath(creation.string(), blocks, Vector3i(size, size, size), {});
        return creation;
    }
    // A real picture, as the app stores previews.
    static std::vector<uint8_t> PreviewPicture() {
        engine::Image picture(4, 4);
        // The cast keeps the low eight bits, so byte 37 gets 259 - 256 = 3. The bytes vary, which
        // makes a picture that differs from a blank one.
        for (size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = static_cast<uint8_t>(i * 7);
        return engine::ImageCodec::EncodePng(picture);
    }
    // Because the streams are joined, a test that compares the whole output with the path also
    // proves that no warning was printed. Tests that must tell the streams apart call RunProgram
    // themselves.
    RunResult Export(const fs::path& creation, const fs::path& output) {
        // Standard error joins standard output so that the test sees the message.
        return RunProgram(
            {CubeharborExecutable().string(), "export", "mcworld", creation.string(), "-o", output.string()},
            RunOptions().ErrorsIntoOutput());
    }

    TempFolder folder_;
};

TEST_F(McworldCommand, WritesAWorldWithTheCreationAndItsPreview) {
    // The second block has three different coordinates, so swapped axes would put it somewhere
    // else, and x = 9 is the last cell of the 10-cell grid.
    const std::vector<PositionBlock> blocks{PositionBlock(ColorCode::AcaciaWood, 0, 0, 0),
                                            PositionBlock(ColorCode::TerracottaCyan, 9, 3, 2)};
    const fs::path creation = MakeCreation("House", 10, blocks);
    WriteBytes(creation / "Preview.png", PreviewPicture());
    const fs::path output = folder_ / "House.mcworld";
    const RunResult result = Export(creation, output);
    ASSERT_EQ(result.exitCode, 0) << result.out;
    EXPECT_EQ(result.out, output.string() + "\n");
    Unzip(output, folder_ / "world");
    // The preview's PNG bytes are expected unchanged, although the world's entry is named .jpeg.
    EXPECT_EQ(ReadBytes(folder_ / "world" / "world_icon.jpeg"), ReadBytes(creation / "Preview.png"));
    const RunResult judged = JudgeWorld(
        folder_ / "world", {ExpectBlock(WorldPositionOf({0, 0, 0}, 10), ColorCode::AcaciaWood),
                            ExpectBlock(WorldPositionOf({9, 3, 2}, 10), ColorCode::TerracottaCyan)});
    EXPECT_EQ(judged.exitCode, 0) << judged.out;
}

// The game lists the world under the creation's name; an unnamed creation keeps the template's name.
TEST_F(McworldCommand, TheWorldIsNamedAfterTheCreation) {
    for (const std::optional<std::string>& name :
         {std::optional<std::string>("Farmhouse"), std::optional<std::string>()}) {
        const fs::path creation =
            MakeCreation(name.value_or("unnamed"), 8, {PositionBlock(ColorCode::Stone, 0, 0, 0)});
        // MakeCreation has to come first, since it creates the folder this writes into. In the
        // second round the metadata carries no name.
        Database::SaveMetaDataToAbsolutePath(creation.string(), Database::MetaData{name, std::nullopt});
        const fs::path output = folder_ / (name.value_or("unnamed") + ".mcworld");
        const RunResult result = Export(creation, output);
        ASSERT_EQ(result.exitCode, 0) << result.out;
        const fs::path world = folder_ / (name.value_or("unnamed") + " world");
        Unzip(output, world);
        const std::vector<uint8_t> listed = ReadBytes(world / "levelname.txt");
        // The unnamed creation lies in a folder called "unnamed", so expecting "Cubeharbor" also
        // shows that the folder's name does not stand in for a missing one.
        EXPECT_EQ(std::string(listed.begin(), listed.end()), name.value_or("Cubeharbor"));
    }
}

// Only a regular file of bounded size that decodes as a picture becomes the icon; anything else keeps the
// template's icon, with a warning.
TEST_F(McworldCommand, APreviewThatIsNoPlainPictureIsSkippedWithAWarning) {
    // This target is a valid picture, so the case that links to it can only be turned down for
    // being a link, not for its content.
    const fs::path elsewhere = folder_ / "elsewhere.png";
    WriteBytes(elsewhere, PreviewPicture());
    const std::vector<uint8_t> templateIcon =
        ReadBytes(BuiltAssetFolder() / "InfiniteWorld" / "world_icon.jpeg");
    // The name serves as trace label, creation folder and world file name, so it must be unique
    // and usable in a path. The make function puts its entry at the preview's path, and the reason
    // is text that the warning must contain.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;
    } cases[] = {
        {"link to a picture", [&](const fs::path& p) { fs::create_symlink(elsewhere, p); }, "symbolic link"},
        {"link to a secret", [](const fs::path& p) { fs::create_symlink("/etc/passwd", p); },
         "symbolic link"},
        {"no picture", [](const fs::path& p) { WriteText(p, "preview bytes"); }, "Not a PNG"},
        {"too large", [](const fs::path& p) { WriteBytes(p, std::vector<uint8_t>((9 << 20), 1)); }, "larger"},
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path creation = MakeCreation(c.name, 8, {PositionBlock(ColorCode::Stone, 0, 0, 0)});
        // The fifo has no writer, so an ordinary blocking open for reading would hang the export;
        // its type has to be checked without such an open.
        c.make(creation / "Preview.png");
        const fs::path output = folder_ / (std::string(c.name) + ".mcworld");
        // The streams stay apart here: standard output must hold just the path, and standard error
        // just the one warning line.
        const RunResult r = RunProgram(
            {CubeharborExecutable().string(), "export", "mcworld", creation.string(), "-o", output.string()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, output.string() + "\n");
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find("warning: the world keeps the template's icon"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        const fs::path world = folder_ / (std::string(c.name) + " world");
        Unzip(output, world);
        EXPECT_EQ(ReadBytes(world / "world_icon.jpeg"), templateIcon);
    }
}

TEST_F(McworldCommand, OversizedCreationFailsWithOneLineAndNoFile) {
    // The size is one above the 124 that the message must name. The only block sits at the origin,
    // so the refusal comes from the grid's size and not from how far the blocks reach.
    const fs::path creation = MakeCreation("Tower", 125, {PositionBlock(ColorCode::Stone, 0, 0, 0)});
    const fs::path output = folder_ / "Tower.mcworld";
    const RunResult result = Export(creation, output);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1) << result.out;
    EXPECT_NE(result.out.find("124"), std::string::npos) << result.out;
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(McworldCommand, FolderWithoutACreationIsBadInput) {
    // The folder exists but is empty, so the failure is about the absent creation and not about a
    // path that cannot be found.
    fs::create_directories(folder_ / "empty");
    const RunResult result = Export(folder_ / "empty", folder_ / "out.mcworld");
    EXPECT_EQ(result.exitCode, 1) << result.out;
    EXPECT_FALSE(fs::exists(folder_ / "out.mcworld"));
}

// A full temporary folder, where the world's working copy is made: a real small file system of its own
// (tmpfs in a mount namespace of the test's own, so no root is needed), filled at every size that stops
// the export at another file. The line says there is no space, never "Input/output error".
TEST_F(McworldCommand, AFullTemporaryFolderIsReportedAsNoSpace) {
    fs::create_directories(folder_ / "small");
    // This trial mount finds out whether the system allows such a namespace at all; if unshare or
    // mount fails, the test is skipped. The mount lives in the trial's own namespace and ends with
    // it, leaving the folder as it was.
    if (RunProgram({"unshare", "-rm", "mount", "-t", "tmpfs", "-o", "size=4k", "tmpfs",
                    (folder_ / "small").string()})
            .exitCode != 0)
        GTEST_SKIP() << "no mount namespace of our own here";
    const fs::path creation = MakeCreation("House", 10, {PositionBlock(ColorCode::Stone, 0, 0, 0)});
    for (const char* size : {"48k", "160k", "240k"}) {
        SCOPED_TRACE(size);
        // The values reach the script as positional parameters after "sh", which becomes $0: $1 is
        // the size, $2 the mount point, $3 the executable, $4 the creation and $5 the output.
        // Quoted this way, paths with spaces survive. The output lies outside the small file
        // system, so it is the working copy that runs out of space.
        const RunResult result = RunProgram(
            {"unshare", "-rm", "sh", "-c",
             "mount -t tmpfs -o size=$1 tmpfs \"$2\" && TMPDIR=\"$2\" \"$3\" export mcworld \"$4\" -o \"$5\"",
             "sh", size, (folder_ / "small").string(), CubeharborExecutable().string(), creation.string(),
             (folder_ / "out.mcworld").string()},
            RunOptions().ErrorsIntoOutput());
        EXPECT_EQ(result.exitCode, 1) << result.out;
        EXPECT_NE(result.out.find("No space left on device"), std::string::npos) << result.out;
        EXPECT_EQ(result.out.find("Input/output error"), std::string::npos) << result.out;
        EXPECT_FALSE(fs::exists(folder_ / "out.mcworld"));
    }
}

}  // namespace
}  // namespace bedrock_test
