// The Java Edition structure file, read back by prismarine-nbt (npm) as the independent judge: every
// block at its mirrored position with its state, the whole 104-entry palette with its properties, the
// tag order and types; plus the refusal of a creation without blocks and a golden hash.
#include <gtest/gtest.h>

#include "export/java/StructureExport.h"
#include "export/support/MeshExportTestSupport.h"
#include "formats/Compression.h"
#include "formats/Errors.h"
#include "model/Palette.h"

namespace ExporterImporter {
namespace {

namespace fs = std::filesystem;
namespace test = ExporterImporter::test;

// Nothing is escaped, so this matches the judge's text only while palette names and values hold no
// quotes or backslashes.
std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The judge's canonical text of the structure we mean to write, built from the rules directly.
std::string ExpectedDump(std::span<const PositionBlock> blocks, int size) {
    // The six children are DataVersion, author, blocks, entities, palette and size. The dump is
    // compared as one exact text, so this order counts, and the author literal must equal
    // kStructureAuthor, which the tests pass to the encoder.
    std::string out = "root \"\"\n. compound 6\n./\"DataVersion\" int 1139\n./\"author\" string \"Vorel\"\n";
    out += "./\"blocks\" list compound " + std::to_string(blocks.size()) + "\n";
    // Blocks keep the order in which they were given; callers must pass them in the order the
    // exporter received them.
    for (size_t i = 0; i < blocks.size(); ++i) {
        const std::string at = "./\"blocks\"[" + std::to_string(i) + "]";
        const Vector3i& p = blocks[i].Position();
        // x and z trade places and are both mirrored, while y stays. In a build of 16, (3, 5, 1)
        // becomes (16 - 1 - 1, 5, 16 - 1 - 3) = (14, 5, 12).
        const int pos[3] = {size - 1 - p.z, p.y, size - 1 - p.x};
        out += at + " compound 2\n" + at + "/\"pos\" list int 3\n";
        for (int k = 0; k < 3; ++k)
            out += at + "/\"pos\"[" + std::to_string(k) + "] int " + std::to_string(pos[k]) + "\n";
        // The state is an index into the palette list and equals the kind's own number, so the
        // palette must be written in the order of ColorCode. OakWood is 20, and entry 20 is
        // minecraft:oak_log.
        out += at + "/\"state\" int " + std::to_string(static_cast<int>(blocks[i].ColorCode())) + "\n";
    }
    // An NBT list without elements has the element type "end", not "compound".
    out += "./\"entities\" list end 0\n";
    const auto palette = Palette::Instance()->GetAllMinecraftBlockTypes();
    // The full palette is expected even when few kinds are used, which is why states need no
    // renumbering per creation.
    out += "./\"palette\" list compound " + std::to_string(palette.size()) + "\n";
    for (size_t i = 0; i < palette.size(); ++i) {
        const std::string at = "./\"palette\"[" + std::to_string(i) + "]";
        const auto& properties = palette[i]->Properties;
        // A block without properties has just a Name; an empty Properties compound would count as
        // a difference.
        out += at + " compound " + (properties.empty() ? "1" : "2") + "\n";
        out += at + "/\"Name\" string " + Quoted(palette[i]->Name) + "\n";
        if (properties.empty()) continue;
        out += at + "/\"Properties\" compound " + std::to_string(properties.size()) + "\n";
        for (const auto& property : properties)
            out +=
                at + "/\"Properties\"/" + Quoted(property.Name) + " string " + Quoted(property.Value) + "\n";
    }
    out += "./\"size\" list int 3\n";
    // The builder takes a single size and so describes cubic builds only.
    for (int k = 0; k < 3; ++k)
        out += "./\"size\"[" + std::to_string(k) + "] int " + std::to_string(size) + "\n";
    return out;
}

// The added line break anchors the end of the match, so a search for "int 1" does not succeed on
// "int 15". The start is not anchored.
bool Contains(const std::string& text, const std::string& line) {
    return text.find(line + "\n") != std::string::npos;
}

TEST(StructureExport, JudgeReadsBlocksAtMirroredPositions) {
    test::ScopedCache cache;
    const std::vector<PositionBlock> blocks = {{ColorCode::OakWood, 0, 0, 0},
                                               {ColorCode::Stone, 3, 5, 1},
                                               {ColorCode::Water, 15, 15, 15},
                                               {ColorCode::GlazedTerracottaBlack, 0, 7, 15}};
    // The name holds a character that the file name does not keep: "Oak #1" is written as "Oak
    // _1.nbt".
    const std::string path = ExportToNBT(kStructureAuthor, blocks, Vector3i(16, 16, 16), "Oak #1");
    EXPECT_EQ(path, (cache.Cache() / "Oak _1.nbt").string());
    const std::vector<uint8_t> bytes = test::ReadBytes(path);
    // The gzip signature takes two bytes, so a shorter file stops the test here.
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(formats::DetectCompression(bytes), formats::Compression::Gzip);

    // Java Edition stores NBT big-endian, so the judge has to be told that order.
    const std::string dump = test::NbtJudgeDump(path, test::NbtByteOrder::BigEndian);
    EXPECT_EQ(dump, ExpectedDump(blocks, 16));
    // The cases worked out by hand, independent of the builder above.
    EXPECT_TRUE(Contains(dump, "./\"blocks\"[0]/\"pos\"[0] int 15"));
    // Block 0 is at the origin, so both horizontal coordinates become 16 - 1 - 0 = 15.
    EXPECT_TRUE(Contains(dump, "./\"blocks\"[0]/\"pos\"[2] int 15"));
    EXPECT_TRUE(Contains(dump, "./\"blocks\"[0]/\"state\" int 20"));
    EXPECT_TRUE(Contains(dump, "./\"blocks\"[1]/\"pos\"[0] int 14"));
    EXPECT_TRUE(Contains(dump, "./\"blocks\"[1]/\"pos\"[1] int 5"));
    EXPECT_TRUE(Contains(dump, "./\"blocks\"[1]/\"pos\"[2] int 12"));
    EXPECT_TRUE(Contains(dump, "./\"palette\" list compound 104"));
    EXPECT_TRUE(Contains(dump, "./\"palette\"[0]/\"Name\" string \"minecraft:air\""));
    EXPECT_TRUE(Contains(dump, "./\"palette\"[8]/\"Properties\"/\"level\" string \"0\""));
    EXPECT_TRUE(Contains(dump, "./\"palette\"[20]/\"Name\" string \"minecraft:oak_log\""));
    EXPECT_TRUE(Contains(dump, "./\"palette\"[20]/\"Properties\"/\"axis\" string \"y\""));
    // Leaves the game keeps: the current property, not the ignored "decayable".
    for (int leaves : {21, 24, 27, 30, 33, 36}) {
        const std::string at = "./\"palette\"[" + std::to_string(leaves) + "]/\"Properties\"";
        EXPECT_TRUE(Contains(dump, at + "/\"persistent\" string \"true\"")) << leaves;
        EXPECT_FALSE(Contains(dump, at + "/\"decayable\" string \"false\"")) << leaves;
    }
}

TEST(StructureExport, NoBlocksIsRefusedAndWritesNothing) {
    test::ScopedCache cache;
    // Caught by hand and not with EXPECT_THROW, because the message itself is checked; the command
    // line prints the same text.
    try {
        ExportToNBT(kStructureAuthor, {}, Vector3i(16, 16, 16), "Empty");
        FAIL() << "no error";
    } catch (const formats::FormatError& e) {
        EXPECT_STREQ(e.what(), "the creation has no blocks, and a structure file needs at least one");
    }
    EXPECT_FALSE(fs::exists(cache.Cache() / "Empty.nbt"));
}

TEST(StructureExport, KindOutsideThePaletteIsRefused) {
    // Valid kinds run from 0 to 103, so 104 is the first one without a palette entry.
    const PositionBlock blocks[] = {{static_cast<ColorCode>(104), 0, 0, 0}};
    EXPECT_THROW(EncodeStructureNbt(kStructureAuthor, blocks, Vector3i(4, 4, 4)), formats::FormatError);
}

TEST(StructureExport, ReplacesAnEarlierFile) {
    test::ScopedCache cache;
    const PositionBlock one[] = {{ColorCode::Dirt, 1, 1, 1}};
    const PositionBlock two[] = {{ColorCode::Dirt, 1, 1, 1}, {ColorCode::Ice, 2, 2, 2}};
    // The file with two blocks comes first, so that bytes left over from it would show after the
    // smaller one is written. A missing name and an empty one both lead to "New Creation".
    const std::string first = ExportToNBT(kStructureAuthor, two, Vector3i(8, 8, 8), std::nullopt);
    const std::string second = ExportToNBT(kStructureAuthor, one, Vector3i(8, 8, 8), "");
    EXPECT_EQ(first, (cache.Cache() / "New Creation.nbt").string());
    EXPECT_EQ(second, first);
    EXPECT_EQ(test::NbtJudgeDump(second, test::NbtByteOrder::BigEndian), ExpectedDump(one, 8));
}

TEST(StructureExport, GoldenHashOfTheDocument) {
    test::TempFolder folder;
    const PositionBlock blocks[] = {
        {ColorCode::OakWood, 0, 0, 0}, {ColorCode::Lava, 2, 1, 3}, {ColorCode::Glass, 9, 0, 4}};
    // The uncompressed bytes: the gzip layer may differ between zlib versions.
    const std::vector<uint8_t> bytes = EncodeStructureNbt(kStructureAuthor, blocks, Vector3i(10, 10, 10));
    test::WriteText(folder / "golden.nbt", std::string(bytes.begin(), bytes.end()));
    // The document contains the whole palette, so adding a kind or changing a property alters this
    // hash even if these three blocks stay the same.
    EXPECT_EQ(test::Sha256(folder / "golden.nbt"),
              "87e6e99bd5d6d205aefe7ee1a2272263c23432aae4789c8950df095c5575ad3d");
}

// prismarine-nbt writes the tree it read from our file back to the very same bytes.
TEST(StructureExport, JudgeRewritesTheSameBytes) {
    test::TempFolder folder;
    const std::vector<PositionBlock> blocks = test::SolidCube(1, 4, ColorCode::BirchWood);
    WriteStructureFile(folder / "ours.nbt", kStructureAuthor, blocks, Vector3i(5, 5, 5));
    const fs::path script = test::JudgeScript("nbt-rewrite.mjs");
    const test::RunResult run = test::RunProgram(
        {"node", script.string(), (folder / "ours.nbt").string(), (folder / "theirs.nbt").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Encoded again without the gzip layer, as the common reference: the judge's file must equal
    // it directly, and our own file after decompression.
    const std::vector<uint8_t> ours = EncodeStructureNbt(kStructureAuthor, blocks, Vector3i(5, 5, 5));
    EXPECT_EQ(test::ReadBytes(folder / "theirs.nbt"), ours);
    EXPECT_EQ(formats::GzipDecompress(test::ReadBytes(folder / "ours.nbt")), ours);
}

TEST(StructureExport, CommandLineExportOfEveryKind) {
    test::TempFolder folder;
    // Every kind once, along a diagonal-ish walk through a 12-cell volume.
    std::vector<PositionBlock> blocks;
    // No two kinds share a cell, since x and y together give the value back: 103 goes to x = 103 %
    // 12 = 7, y = 103 / 12 = 8, z = 515 % 12 = 11.
    for (int value = 1; value < kColorCodeCount; ++value)
        blocks.emplace_back(static_cast<ColorCode>(value), value % 12, value / 12, (value * 5) % 12);
    test::WriteCreationFolder(folder / "All kinds", blocks, 12);
    const fs::path out = folder / "all.nbt";
    const test::RunResult run = test::RunProgram({test::CubeharborExecutable().string(), "export", "nbt",
                                                  (folder / "All kinds").string(), "-o", out.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The command line lists blocks as the editor does: x outermost, then y, then z.
    std::sort(blocks.begin(), blocks.end(), [](const PositionBlock& a, const PositionBlock& b) {
        const Vector3i &p = a.Position(), &q = b.Position();
        // The expected text depends on block order, so the list is sorted before it is built.
        // Positions are unique here, which leaves no ties to be ordered arbitrarily.
        return std::tie(p.x, p.y, p.z) < std::tie(q.x, q.y, q.z);
    });
    EXPECT_EQ(test::NbtJudgeDump(out, test::NbtByteOrder::BigEndian), ExpectedDump(blocks, 12));
}

TEST(StructureExport, CommandLineRefusesAnEmptyCreation) {
    test::TempFolder folder;
    test::WriteCreationFolder(folder / "Empty", {}, 16);
    const fs::path out = folder / "empty.nbt";
    const test::RunResult run = test::RunProgram({test::CubeharborExecutable().string(), "export", "nbt",
                                                  (folder / "Empty").string(), "-o", out.string()});
    EXPECT_EQ(run.exitCode, 1);
    // The command line puts its own prefix before the exporter's message, and the whole of
    // standard error is compared, so extra output fails too.
    EXPECT_EQ(run.err,
              "cubeharbor export: the creation has no blocks, and a structure file needs at least one\n");
    // Only the input folder may remain: neither the output file nor a temporary one is left
    // behind.
    EXPECT_EQ(folder.List(), std::vector<std::string>{"Empty"});
}

}  // namespace
}  // namespace ExporterImporter
