// Whole exports judged from outside: the archive is unzipped with Debian's unzip and its world read by
// the npm judge (leveldb-zlib, prismarine-nbt, minecraft-data's legacy block table).
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "engine/Assets.h"
#include "engine/ImageCodec.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "export/bedrock/LevelDBEditor.h"
#include "formats/Errors.h"
#include "model/BlockMatrix.h"
#include "support/export/BedrockTestSupport.h"

namespace bedrock_test {
namespace {

namespace fs = std::filesystem;

// Runs whole exports through LevelDBEditor and judges the archive with separate programs, so a
// mistake in the exporter's own reading code cannot hide one in its writing. The usual path is
// blocks to ExportAndUnzip, which returns the unpacked world folder, then expectation lines in
// world coordinates to JudgeWorld, and its result to ExpectJudged. Other tests look at the archive
// listing, the icon, the world's name, the stamped time and the failure paths. Exports share one
// fixed archive name, so a world has to be unzipped before the next export replaces it.
class BedrockWorld : public ExportTest {
  protected:
    void SetUp() override {
        // The base fixture is set up first. A fatal failure in SetUp makes GoogleTest skip the
        // test body, so without the judge's package the reader sees the install hint and not a
        // string of failed exports.
        ExportTest::SetUp();
        ASSERT_TRUE(JudgePackageInstalled("leveldb-zlib"))
            << "the world judge is not installed: run `bash scripts/deps`";
    }

    // Exports, then unpacks into a folder of its own. It uses EXPECT because the ASSERT macros
    // need a function returning void; a failed export therefore yields an empty path, and the
    // calling test goes on with it.
    fs::path ExportAndUnzip(LevelDBEditor& editor, std::span<const PositionBlock> blocks, int size,
                            const std::optional<std::string>& icon = std::nullopt) {
        const std::optional<std::string> archive = editor.ExportToMCPE(icon, blocks, size);
        EXPECT_TRUE(archive.has_value());
        if (!archive) return {};
        EXPECT_EQ(fs::path(*archive), Cache() / "Cubeharbor.mcworld");
        // The counter gives one test's exports the folders world-1, world-2 and so on. Unpacking
        // two worlds into the same folder would mix their database files and let the first world's
        // blocks pass for the second's.
        const fs::path world = Scratch() / ("world-" + std::to_string(++worlds_));
        Unzip(*archive, world);
        return world;
    }

    // The judge's report is matched as compact JSON text. The closing bracket after the state
    // version matters: a world that mixed in blocks of a second version would list two numbers and
    // fail here.
    static void ExpectJudged(const RunResult& judged) {
        EXPECT_EQ(judged.exitCode, 0) << judged.out;
        EXPECT_NE(judged.out.find("\"problemCount\":0"), std::string::npos) << judged.out;
        EXPECT_NE(judged.out.find("\"stateVersions\":[17563649]"), std::string::npos) << judged.out;
    }

  private:
    int worlds_ = 0;
};

// Every kind at least once, the rest of the cells filled at random or left empty.
std::vector<PositionBlock> RandomCreation(int size, uint32_t seed) {
    // The fixed seed makes the creation's cells repeatable, because the standard fixes the numbers
    // mt19937 yields. The order after std::shuffle may still differ between standard libraries, so
    // nothing should depend on it.
    std::mt19937 random(seed);
    std::vector<PositionBlock> blocks;
    int next = 0;
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            for (int z = 0; z < size; ++z) {
                ColorCode kind = ColorCode::Clear;
                // The first cells take the kinds 1, 2, 3 and so on until each has had its turn;
                // from then on about one cell in three is filled. The volume must hold at least
                // kColorCodeCount - 1 cells, or the last kinds are never placed. Size 24 gives
                // 13824 cells.
                if (next < kColorCodeCount - 1) {
                    kind = static_cast<ColorCode>(++next);
                } else if (random() % 3 == 0) {
                    kind = static_cast<ColorCode>(1 + random() % (kColorCodeCount - 1));
                }
                if (kind != ColorCode::Clear) blocks.emplace_back(kind, x, y, z);
            }
    // Shuffling takes away the x, y, z order of the loops, so the export has to place blocks
    // correctly however the list is sorted.
    std::shuffle(blocks.begin(), blocks.end(), random);
    return blocks;
}

// Each block of the creation at its documented world position, air in every empty cell of the build
// volume, and the ground under the whole footprint.
std::vector<std::string> Expectations(std::span<const PositionBlock> blocks, int size) {
    // A dense grid with z running fastest: at size 24, cell (1, 2, 3) has index (1 * 24 + 2) * 24
    // + 3 = 627. Starting from Clear is what makes cells without a block come out as air. If two
    // blocks shared a cell, the later one would count.
    std::vector<ColorCode> cells(static_cast<size_t>(size) * size * size, ColorCode::Clear);
    for (const PositionBlock& b : blocks)
        cells[(static_cast<size_t>(b.Position().x) * size + b.Position().y) * size + b.Position().z] =
            b.ColorCode();
    std::vector<std::string> lines;
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            for (int z = 0; z < size; ++z) {
                const ColorCode kind = cells[(static_cast<size_t>(x) * size + y) * size + z];
                const WorldPosition at = WorldPositionOf({x, y, z}, size);
                lines.push_back(kind == ColorCode::Clear ? ExpectAir(at) : ExpectBlock(at, kind));
            }
    // The ground is asked once per column, since height plays no part in these lines. Size 24 thus
    // gives 13824 block or air lines and 576 ground lines.
    for (int x = 0; x < size; ++x)
        for (int z = 0; z < size; ++z) {
            const WorldPosition at = WorldPositionOf({x, 0, z}, size);
            lines.push_back("ground " + std::to_string(at.x) + " " + std::to_string(at.z));
        }
    return lines;
}

TEST_F(BedrockWorld, JudgeFindsEveryBlockOfARandomCreation) {
    const int size = 24;
    // The same list feeds the export and the expectations, so the judge checks the empty cells as
    // well as the filled ones.
    const std::vector<PositionBlock> blocks = RandomCreation(size, 20261222);
    LevelDBEditor editor;
    const fs::path world = ExportAndUnzip(editor, blocks, size);
    ExpectJudged(JudgeWorld(world, Expectations(blocks, size)));
}

TEST_F(BedrockWorld, TheLargestCreationReachesTheWindowsEdges) {
    const int size = LevelDBEditor::kMaxBuildSize;
    std::vector<PositionBlock> blocks;
    const ColorCode kinds[] = {ColorCode::OakLeaves, ColorCode::Water, ColorCode::GlazedTerracottaBlack,
                               ColorCode::StainedGlassLightGray};
    int k = 0;
    // Two x, three y and two z values give 12 blocks: the eight corners and the four vertical
    // edges at mid height. The four kinds take turns, so each appears three times and neighbours
    // along z differ, which would reveal swapped positions.
    for (int x : {0, size - 1})
        for (int y : {0, size / 2, size - 1})
            for (int z : {0, size - 1}) blocks.emplace_back(kinds[k++ % 4], x, y, z);
    LevelDBEditor editor;
    const fs::path world = ExportAndUnzip(editor, blocks, size);
    // Only the placed blocks and the four corner columns are asked about. Listing every cell, as
    // Expectations does, would grow with the cube of the largest size.
    std::vector<std::string> lines;
    for (const PositionBlock& b : blocks)
        lines.push_back(ExpectBlock(WorldPositionOf(b.Position(), size), b.ColorCode()));
    for (int x : {0, size - 1})
        for (int z : {0, size - 1}) {
            const WorldPosition at = WorldPositionOf({x, 0, z}, size);
            lines.push_back("ground " + std::to_string(at.x) + " " + std::to_string(at.z));
        }
    ExpectJudged(JudgeWorld(world, lines));
}

TEST_F(BedrockWorld, TestExportPlacesOneStone) {
    LevelDBEditor editor;
    const std::optional<std::string> archive = editor.TestExport();
    ASSERT_TRUE(archive);
    // The coordinates below are written out by hand and do not come from WorldPositionOf, so this
    // test also catches a mistake in that conversion. The two air lines, one above and one beside
    // the stone, show that a single block was placed.
    Unzip(*archive, Scratch() / "test-world");
    // Stone at grid (0, 0, 0) of a 16-cell volume is world block (-25, 68, 128).
    ExpectJudged(JudgeWorld(Scratch() / "test-world", {"block -25 68 128 1 0", "ground -25 128",
                                                       "block -25 69 128 0 0", "block -24 68 128 0 0"}));
}

TEST_F(BedrockWorld, ArchiveHoldsTheWorldsFilesAtItsRootDeflated) {
    LevelDBEditor editor;
    const std::optional<std::string> archive = editor.TestExport();
    ASSERT_TRUE(archive);
    const RunResult listing = RunProgram({"unzip", "-v", *archive});
    ASSERT_EQ(listing.exitCode, 0) << listing.out;
    // unzip -v: length, method, size, ratio, date, time, CRC, name.
    const std::regex entry(R"(^\s*\d+\s+(\S+)\s+\d+\s+\S+\s+\S+\s+\S+\s+[0-9a-f]{8}\s+(\S+)\s*$)");
    std::set<std::string> names;
    std::istringstream lines(listing.out);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        // Heading, rules and the totals line do not fit the pattern and are passed over. A name
        // containing a space would not fit either and would go unchecked.
        if (!std::regex_match(line, match, entry)) continue;
        EXPECT_EQ(match[1], "Defl:N") << line;  // deflate at a normal level (3 to 7)
        names.insert(match[2]);
    }
    // The names must match exactly from the archive's root, so a world wrapped in an outer folder
    // fails here.
    for (const char* name : {"level.dat", "levelname.txt", "world_icon.jpeg", "db/CURRENT"})
        EXPECT_TRUE(names.count(name)) << name << " missing from\n" << listing.out;
    // LevelDB keeps fresh writes in a log file and moves them to sorted .ldb tables later, so a
    // table in the archive shows that this had happened before zipping.
    EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                            [](const std::string& n) { return n.starts_with("db/") && n.ends_with(".ldb"); }))
        << "no table file: the records are not compacted\n"
        << listing.out;
    for (const std::string& name : names) {
        EXPECT_FALSE(name.ends_with("/")) << "folder entry " << name;
        EXPECT_FALSE(name.starts_with("InfiniteWorld")) << name;
        EXPECT_NE(name, "db/LOG") << "LevelDB's informational log is not part of a world";
    }
}

TEST_F(BedrockWorld, TwoExportsInARowStartFromAFreshTemplate) {
    LevelDBEditor editor;
    // The upper gold block is 19 cells above the lava of the second export, farther than one
    // 16-high subchunk reaches. A leftover from the first world would therefore be found even if
    // the lava's own subchunk were replaced whole.
    const std::vector<PositionBlock> first{PositionBlock(ColorCode::GoldBlock, 2, 0, 2),
                                           PositionBlock(ColorCode::GoldBlock, 2, 20, 2)};
    fs::path icon = Scratch() / "icon.png";
    // A picture, copied byte for byte (whatever the icon's file name says).
    WriteBytes(icon, engine::ImageCodec::EncodePng(engine::Image(2, 2)));
    const fs::path firstWorld = ExportAndUnzip(editor, first, 32, icon.string());
    EXPECT_EQ(ReadBytes(firstWorld / "world_icon.jpeg"), ReadBytes(icon));

    const std::vector<PositionBlock> second{PositionBlock(ColorCode::Lava, 5, 1, 5)};
    // The same editor exports again, now without an icon. Getting the template's icon back shows
    // that the picture from the first export did not stay behind.
    const fs::path secondWorld = ExportAndUnzip(editor, second, 32);
    EXPECT_EQ(ReadBytes(secondWorld / "world_icon.jpeg"),
              ReadBytes(BuiltAssetFolder() / "InfiniteWorld" / "world_icon.jpeg"));
    ExpectJudged(JudgeWorld(secondWorld, {ExpectBlock(WorldPositionOf({5, 1, 5}, 32), ColorCode::Lava),
                                          ExpectAir(WorldPositionOf({2, 0, 2}, 32)),
                                          ExpectAir(WorldPositionOf({2, 20, 2}, 32)), "ground -31 139"}));
}

// The editor's fresh preview is a JPEG, the store's a PNG: either becomes the icon byte for byte; what
// does not decode keeps the template's icon.
TEST_F(BedrockWorld, TheWorldIconIsTheCreationsPictureInPngOrJpeg) {
    engine::Image picture(32, 24);
    // The products wrap at 256, for example 20 * 13 = 260 becomes 4, which gives a varied picture
    // and not one flat colour.
    for (size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = static_cast<uint8_t>(i * 13);
    const std::vector<uint8_t> jpeg = engine::ImageCodec::EncodeJpeg(picture, 80);
    const std::vector<uint8_t> templateIcon =
        ReadBytes(BuiltAssetFolder() / "InfiniteWorld" / "world_icon.jpeg");
    // The cut JPEG still opens with a JPEG's first bytes but cannot be decoded, so a check of the
    // signature alone would wrongly accept it. It follows a good picture on the same editor, so
    // the expected template icon also rules out a leftover.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool becomesTheIcon;
    } cases[] = {
        {"png", engine::ImageCodec::EncodePng(picture), true},
        {"jpeg", jpeg, true},
        {"jpeg cut short", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 64), false},
        {"text", {'n', 'o', ' ', 'p', 'i', 'c'}, false},
    };
    LevelDBEditor editor;
    const std::vector<PositionBlock> blocks{PositionBlock(ColorCode::Stone, 1, 0, 1)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The neutral ending gives no hint of the format, so the choice has to come from the
        // bytes.
        const fs::path icon = Scratch() / (std::string(c.name) + ".preview");
        WriteBytes(icon, c.bytes);
        const fs::path world = ExportAndUnzip(editor, blocks, 16, icon.string());
        EXPECT_EQ(ReadBytes(world / "world_icon.jpeg"), c.becomesTheIcon ? c.bytes : templateIcon);
    }
}

// The game lists the world by the name the export was given; the archive keeps its fixed file name.
TEST_F(BedrockWorld, AWorldNamedAfterItsCreationIsListedUnderThatName) {
    LevelDBEditor editor;
    // In UTF-8 this name takes 18 bytes against the 10 of the template's \"Cubeharbor\", so
    // level.dat changes length and anything stored after the name moves.
    editor.worldName = "Slottet på berget";
    const std::time_t before = std::time(nullptr);
    const fs::path world =
        ExportAndUnzip(editor, std::vector<PositionBlock>{PositionBlock(ColorCode::Stone, 0, 0, 0)}, 16);
    const std::vector<uint8_t> listed = ReadBytes(world / "levelname.txt");
    EXPECT_EQ(std::string(listed.begin(), listed.end()), "Slottet på berget");
    const RunResult judged = RunProgram(
        {"node", JudgeScript("mcworld-blocks.mjs").string(), "level", (world / "level.dat").string()});
    ASSERT_EQ(judged.exitCode, 0) << judged.out;
    EXPECT_NE(judged.out.find("\"LevelName\":\"Slottet på berget\""), std::string::npos) << judged.out;
    const std::vector<uint8_t> levelDat = ReadBytes(world / "level.dat");
    uint32_t low = 0;
    // Puts the value together lowest byte first. Each byte is widened to unsigned before the
    // shift, because a high byte of 0x80 or more would not fit a signed int.
    for (int i = 0; i < 4; ++i) low |= uint32_t{levelDat[LevelDBEditor::kLastPlayedOffset + i]} << (8 * i);
    EXPECT_GE(low, static_cast<uint32_t>(before)) << "the time of export still where it is stamped";
}

TEST_F(BedrockWorld, StampsTheTimeOfExportAndNothingElseInLevelDat) {
    LevelDBEditor editor;
    // The clock is read on both sides of the export, so the stamp has to fall between the two
    // readings, whole seconds included.
    const std::time_t before = std::time(nullptr);
    ASSERT_TRUE(editor.TestExport());
    const std::time_t after = std::time(nullptr);
    const std::vector<uint8_t> stamped = ReadBytes(WorkingCopy() / "level.dat");
    std::vector<uint8_t> packaged = ReadBytes(BuiltAssetFolder() / "InfiniteWorld" / "level.dat");
    ASSERT_EQ(stamped.size(), packaged.size());
    uint32_t low = 0;
    for (int i = 0; i < 4; ++i) low |= uint32_t{stamped[LevelDBEditor::kLastPlayedOffset + i]} << (8 * i);
    EXPECT_GE(low, static_cast<uint32_t>(before));
    EXPECT_LE(low, static_cast<uint32_t>(after));
    // Carries just the four stamped bytes over to the packaged copy before comparing. Any other
    // change then shows up, including one in the upper half of the 64-bit time.
    std::copy_n(stamped.begin() + LevelDBEditor::kLastPlayedOffset, 4,
                packaged.begin() + LevelDBEditor::kLastPlayedOffset);
    EXPECT_EQ(stamped, packaged);
}

TEST_F(BedrockWorld, OversizedCreationFailsBeforeAnythingIsWritten) {
    LevelDBEditor editor;
    const std::vector<PositionBlock> blocks{PositionBlock(ColorCode::Stone, 0, 0, 0)};
    // The one block lies well inside; it is the volume size of 125 that is refused. The check has
    // to come before the working copy is made, or the two files tested below would exist.
    EXPECT_THROW(editor.ExportToMCPE(std::nullopt, blocks, 125), formats::FormatError);
    EXPECT_FALSE(fs::exists(WorkingCopy()));
    EXPECT_FALSE(fs::exists(Cache() / "Cubeharbor.mcworld"));
}

TEST_F(BedrockWorld, MissingIconEndsTheExportAndKeepsTheLastArchive) {
    LevelDBEditor editor;
    const std::optional<std::string> archive = editor.TestExport();
    ASSERT_TRUE(archive);
    const std::vector<uint8_t> before = ReadBytes(*archive);
    // A path to a missing picture is an error, unlike a picture that does not decode, which falls
    // back to the template's icon. The throw must come before the archive is replaced, since both
    // exports use the same file name.
    EXPECT_THROW(editor.ExportToMCPE((Scratch() / "no-such-preview.png").string(),
                                     std::vector<PositionBlock>{PositionBlock(ColorCode::Dirt, 0, 0, 0)}, 16),
                 formats::IOError);
    EXPECT_EQ(ReadBytes(*archive), before);
}

TEST_F(BedrockWorld, MissingTemplateEndsTheExport) {
    // The asset root is moved before the editor is made, so the result does not depend on when the
    // editor looks it up.
    engine::Assets::SetRoot(Scratch() / "no-assets");
    LevelDBEditor editor;
    EXPECT_THROW(editor.TestExport(), formats::IOError);
    EXPECT_FALSE(fs::exists(Cache() / "Cubeharbor.mcworld"));
}

TEST_F(BedrockWorld, AFailedZipGivesNoPathAndTheLogLine) {
    std::vector<std::string> lines;
    // The sink copies each line into a string of its own, as a string_view need not stay valid
    // after the call.
    engine::Log::SetSink([&](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
    // A folder where the archive should go makes the rename into place fail.
    fs::create_directories(Cache() / "Cubeharbor.mcworld" / "in-the-way");
    LevelDBEditor editor;
    // This failure is reported by an empty result and a log line, where a missing icon or template
    // throws. EXPECT lets the test reach the reset of the sink below, which would otherwise keep a
    // reference to the local list.
    EXPECT_FALSE(editor.TestExport());
    engine::Log::SetSink({});
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("Compression/Decompression error: ");
    }));
}

TEST_F(BedrockWorld, ExportsTheAttachedCreationsCells) {
    // Without a scene the creation comes as its blocks; with one, as the matrix's non-empty cells.
    engine::Scene scene;
    BlockMatrix& matrix = scene.CreateGameObject("Blocks").AddComponent<BlockMatrix>();
    // The size comes first because the cell at 19 exists only in a volume of at least 20.
    matrix.SetSize(20);
    matrix.SetColorCode(3, 0, 4, ColorCode::BirchLeaves);
    matrix.SetColorCode(19, 19, 19, ColorCode::SmoothSandstone);
    LevelDBEditor editor;
    editor.creation = &matrix;
    // With no block list and no size given, both have to come from the attached matrix. The
    // positions expected below are worked out for size 20, so another size would put the blocks
    // elsewhere.
    const std::optional<std::string> archive = editor.ExportToMCPE(std::nullopt, nullptr);
    ASSERT_TRUE(archive);
    Unzip(*archive, Scratch() / "matrix-world");
    ExpectJudged(JudgeWorld(Scratch() / "matrix-world",
                            {ExpectBlock(WorldPositionOf({3, 0, 4}, 20), ColorCode::BirchLeaves),
                             ExpectBlock(WorldPositionOf({19, 19, 19}, 20), ColorCode::SmoothSandstone),
                             ExpectAir(WorldPositionOf({4, 0, 4}, 20))}));
}

}  // namespace
}  // namespace bedrock_test
