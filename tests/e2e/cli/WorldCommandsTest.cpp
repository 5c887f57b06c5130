// Worlds and pictures through the command line, as a user runs it: a creation exported as a Java world and
// as a Bedrock world comes back from `import` as it was; `import --box` of a world another program wrote
// prints the box, the notes and one line per block state; pictures become pixel art of the asked size and
// placement; wrong usage exits 2 and bad input 1, each with one line and nothing written.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <tuple>

#include "engine/ImageCodec.h"
#include "storage/Database.h"
#include "support/Judges.h"
#include "support/app/CommandLineTestSupport.h"

namespace cli::test {
namespace {

using nlohmann::json;

// Runs worlds and pictures through `import` and `export` and checks the printed report, the blocks
// that arrive and the exit codes. For the round trip, SpanningCreation makes the blocks, the
// program exports and imports them, and BlocksOf loads the result. Both sides pass through Sorted,
// because a world does not keep the order of the blocks. The other tests start from a world
// written by a Node script, from generated pictures and from faulty arguments.
std::vector<PositionBlock> Sorted(std::vector<PositionBlock> blocks) {
    // Compares x first, then y, then z, and leaves the kind out: the order is settled only where
    // no two blocks share a cell.
    std::sort(blocks.begin(), blocks.end(), [](const PositionBlock& a, const PositionBlock& b) {
        return std::tie(a.Position().x, a.Position().y, a.Position().z) <
               std::tie(b.Position().x, b.Position().y, b.Position().z);
    });
    return blocks;
}

// Blocks at the cube's corners (so that the blocks' own box is the cube) and of many kinds inside.
std::vector<PositionBlock> SpanningCreation(int size) {
    std::vector<PositionBlock> blocks;
    for (int x : {0, size - 1})
        for (int y : {0, size - 1})
            for (int z : {0, size - 1}) blocks.emplace_back(ColorCode::Obsidian, x, y, z);
    // One block of each kind from 1 up, with coordinates kept between 1 and size - 2 so that none
    // replaces a corner. At size 21, kind 10 goes to (11, 2, 13): 10 % 19 = 10, 10 / 7 % 19 = 1
    // and 50 % 19 = 12, each plus 1. The size must be at least 3, since size 2 would divide by
    // zero.
    for (int kind = 1; kind < kColorCodeCount; ++kind)
        blocks.emplace_back(static_cast<ColorCode>(kind), 1 + kind % (size - 2), 1 + kind / 7 % (size - 2),
                            1 + kind * 5 % (size - 2));
    return Sorted(blocks);
}

std::vector<PositionBlock> BlocksOf(const fs::path& creation) {
    const auto content = Database::LoadBrixmoldFileFromAbsolutePath(creation.string());
    // A load that fails is recorded here and yields an empty list, so the caller's comparison
    // fails as well instead of reading an empty optional.
    EXPECT_TRUE(content.has_value()) << creation;
    return content ? Sorted(content->activeBlocks) : std::vector<PositionBlock>{};
}

TEST(WorldCommands, JavaAndBedrockWorldsComeBackAsTheCreationTheyWereMadeFrom) {
    TempFolder dir;
    // More than the 16 blocks of a Minecraft chunk, so the build crosses a chunk border wherever
    // it is placed in the world.
    constexpr int kSize = 21;
    const std::vector<PositionBlock> creation = SpanningCreation(kSize);
    WriteCreationFolder(dir / "creation", creation, kSize, "Round Trip");
    for (const char* format : {"javaworld", "mcworld"}) {
        SCOPED_TRACE(format);
        const fs::path world = dir / (std::string(format) + ".zip");
        const RunResult exported =
            Cubeharbor({"export", format, (dir / "creation").string(), "-o", world.string()});
        ASSERT_EQ(exported.exitCode, 0) << exported.err;
        const fs::path back = dir / (std::string(format) + "-back");
        const RunResult imported = Cubeharbor({"import", world.string(), "-o", back.string()});
        ASSERT_EQ(imported.exitCode, 0) << imported.err;
        // No --box is given, so the import looks around the spawn and trims to the blocks it
        // finds. The Obsidian corners make that trimmed box the original cube; without them the
        // size and the positions could come back changed.
        EXPECT_NE(imported.out.find("(around the spawn, cut to its blocks"), std::string::npos)
            << imported.out;
        EXPECT_NE(imported.out.find(std::to_string(creation.size()) + " blocks in a build size of 21:"),
                  std::string::npos)
            << imported.out;
        EXPECT_EQ(BlocksOf(back), creation);
    }
}

TEST(WorldCommands, ImportOfABoxPrintsTheBoxTheNotesAndEachBlockState) {
    // Stops here with a hint when the Node package is not installed, rather than failing later in
    // the script.
    ASSERT_TRUE(JudgePackageInstalled("prismarine-provider-anvil")) << "run `bash scripts/deps`";
    TempFolder dir;
    // nlohmann::json turns a braced list into an object only if each element is a pair that starts
    // with a string. The outer list is therefore an object, while the four-part block entries and
    // the spawn stay arrays.
    const json sample = {{"version", "1.21.4"},
                         {"spawn", {0, 64, 0}},
                         {"blocks",
                          {{-3, 60, 2, "minecraft:oak_planks"},
                           {4, 61, -5, "minecraft:red_wool"},
                           {4, 62, -5, "minecraft:red_wool"},
                           {0, 65, 0, "minecraft:glass"}}}};
    WriteText(dir / "sample.json", sample.dump());
    ASSERT_EQ(RunProgram({"node", JudgeScript("world-write-sample.mjs").string(), "java",
                          (dir / "World").string(), (dir / "sample.json").string()})
                  .exitCode,
              0);
    // The two corners are given with their coordinates mixed, 5 before -4 in x, and the report
    // must show them put in order. The box measures 10 x 8 x 10 cells, and its longest side
    // becomes the build size of 10.
    const RunResult r = Cubeharbor({"import", (dir / "World").string(), "--box", "5", "59", "-6", "-4", "66",
                                    "3", "-o", (dir / "out").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The full report is compared, so its order counts too. Red wool is the one state without a
    // kind of its own, used by two blocks, which is why the note says 1 block state but 2 blocks.
    EXPECT_EQ(r.out,
              "Java world, the box from -4 59 -6 to 5 66 3\n"
              "1 block state (2 blocks) has no kind of its own and took the kind of the nearest colour\n"
              "4 blocks in a build size of 10:\n"
              "  1 x minecraft:oak_planks -> OakWoodPlanks (Java name)\n"
              "  2 x minecraft:red_wool -> ConcreteRed (unknown, nearest colour of its name)\n"
              "  1 x minecraft:glass -> Glass (Java name)\n" +
                  (dir / "out").string() + "\n");
    // Neither the sample nor the command gives a name, so the creation is called after the world's
    // folder.
    EXPECT_EQ(Database::LoadMetaData((dir / "out").string(), true)->name, "World");
}

TEST(WorldCommands, PicturesBecomePixelArtOfTheAskedSizeAndPlacement) {
    TempFolder dir;
    engine::Image picture(40, 20);
    // Each fourth byte is a pixel's alpha, set to fully opaque; the other three give one even
    // grey.
    for (size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = i % 4 == 3 ? 255 : 200;
    engine::ImageCodec::SavePng((dir / "banner.png").string(), picture);
    // The first case passes no options and so fixes the defaults, size 16 and standing; the second
    // changes both.
    const struct Case {
        std::vector<std::string> options;
        int size;
        const char* placement;
    } cases[] = {{{}, 16, "standing as a wall"}, {{"--size", "10", "--floor"}, 10, "lying on the floor"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        const fs::path out = dir / ("out" + std::to_string(c.size));
        std::vector<std::string> args = {"import", (dir / "banner.png").string(), "-o", out.string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const RunResult r = Cubeharbor(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find(c.placement), std::string::npos) << r.out;
        const RunResult info = Cubeharbor({"info", out.string()});
        const json described = json::parse(info.out);
        EXPECT_EQ(described.at("size"), json({c.size, c.size, c.size}));
        // The picture is twice as wide as high, so it fills half of a square: 16 x 8 = 128 blocks
        // at size 16, and 10 x 5 = 50 at size 10.
        EXPECT_EQ(described.at("blocks"), c.size * c.size / 2);
        EXPECT_EQ(described.at("name"), "banner");
    }
}

TEST(WorldCommands, WrongUsageExitsTwoAndBadInputOneWithNothingWritten) {
    TempFolder dir;
    // A valid picture, so that the cases using it can fail only because of their options.
    engine::ImageCodec::SavePng((dir / "p.png").string(), engine::Image(2, 2));
    WriteText(dir / "broken.png", "not a picture");
    fs::create_directories(dir / "NoWorld");
    const std::string out = (dir / "out").string();
    const struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"import", "w.zip", "--box", "1", "2", "3", "4", "5"}, 2, "six numbers"},
        {{"import", "w.zip", "--box", "1", "2", "x", "4", "5", "6"}, 2, "whole numbers"},
        {{"import", (dir / "p.png").string(), "--size", "0"}, 2, "--size must be 1 to 256"},
        {{"import", (dir / "p.png").string(), "--floor", "--wall"}, 2, "floor or stands as a wall"},
        {{"import", (dir / "p.png").string(), "--box", "0", "0", "0", "1", "1", "1"},
         2,
         "--box is for worlds"},
        {{"import", (dir / "NoWorld").string(), "--size", "4"}, 2, "are for pictures"},
        {{"import", (dir / "broken.png").string(), "-o", out}, 1, "Not a PNG"},
        {{"import", (dir / "NoWorld").string(), "-o", out}, 1, "is no world: it holds no level.dat"},
        {{"import", (dir / "absent.mcworld").string(), "-o", out}, 1, "cannot open the archive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const RunResult r = Cubeharbor(c.args);
        // The code separates the two kinds of failure. The empty NoWorld folder gives 2 when
        // --size is passed with it, and 1 when the arguments are fine but it holds no world.
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(out));
    }
}

}  // namespace
}  // namespace cli::test
