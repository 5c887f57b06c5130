// Hostile or damaged model files: a clear error, nothing written. And structure exports past what a
// structure block loads: tiles of 48 and their guide.
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>

#include "export/bedrock/McstructureExport.h"
#include "export/java/SchematicExport.h"
#include "export/java/StructureTiles.h"
#include "export/support/MeshExportTestSupport.h"
#include "export/voxel/VoxExport.h"
#include "formats/Compression.h"
#include "formats/Errors.h"
#include "formats/Files.h"
#include "formats/nbt/Reader.h"
#include "formats/nbt/Writer.h"
#include "import/CreationImport.h"

namespace importing {
namespace {

namespace fs = std::filesystem;
namespace test = ExporterImporter::test;
using namespace formats::nbt;

// Gives the bytes of a 3-cube schematic after `change` has edited its parsed tree. Since the tree
// is written and compressed again afterwards, the file stays well-formed NBT and gzip, and a
// refusal comes from the edited value rather than from broken packaging.
std::vector<uint8_t> Schematic(const std::function<void(Compound&)>& change) {
    const PositionBlock blocks[] = {{ColorCode::Stone, 0, 0, 0}, {ColorCode::Dirt, 1, 1, 1}};
    Document doc = Read(ExporterImporter::EncodeSchematic(blocks, 3));
    change(doc.root);
    return WriteGzip(doc);
}

// Each case is a file name, whose extension goes with its format, the bytes to store under it, and
// a part of the message the importer must give. The valid models are encoded once and then cut or
// patched per case.
TEST(ModelImportError, HostileFilesAreRefusedAndLeaveNothing) {
    const PositionBlock one[] = {{ColorCode::Stone, 0, 0, 0}};
    const std::vector<uint8_t> vox = ExporterImporter::EncodeVox(one, 2);
    const std::vector<uint8_t> mcstructure = ExporterImporter::EncodeMcstructure(one, 2);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    // The schematic cases each break one rule: a width of 300 is over the limit of 256, id 9 is
    // beyond a palette made from two blocks, and dropping one byte leaves 26 of the 27 cells. The
    // litematic is a root compound with nothing in it, so its "Regions" tag is absent.
    const Case cases[] = {
        {"empty.schem", {}, ""},
        {"big.schem", Schematic([](Compound& c) { c.Set("Width", Short{300}); }), "1 to 256 per axis"},
        {"index.schem", Schematic([](Compound& c) { c.Get<ByteArray>("BlockData")[3] = 9; }),
         "palette entry 9"},
        {"short.schem", Schematic([](Compound& c) { c.Get<ByteArray>("BlockData").pop_back(); }),
         "ends before the last cell"},
        {"version.schem", Schematic([](Compound& c) { c.Set("Version", Int{7}); }), "version 7"},
        {"cut.vox", std::vector<uint8_t>(vox.begin(), vox.end() - 30), ""},
        {"huge.vox",
         [&] {
             // Works on a copy, since `vox` itself is also used for the cut file. The two bytes,
             // lowest first, make 0x012C, a size of 300.
             auto v = vox;
             v[32] = 0x2C;
             v[33] = 0x01;
             return v;
         }(),
         "size"},
        {"cut.mcstructure", std::vector<uint8_t>(mcstructure.begin(), mcstructure.begin() + 60), ""},
        {"bad.litematic", formats::GzipCompress(std::vector<uint8_t>{10, 0, 0, 0}), "Regions"},
        {"notamodel.txt", {1, 2, 3}, "not a model file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for every case, so the listing below can show only what this import left
        // behind.
        test::TempFolder folder;
        formats::WriteFileAtomically(folder / c.name, c.bytes);
        // Only FormatError counts as a refusal. Any other exception leaves the loop and fails the
        // whole test, and an import that returns normally is reported by ADD_FAILURE.
        try {
            ImportModelFile(folder / c.name, folder / "creation");
            ADD_FAILURE() << "no error";
        } catch (const formats::FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(folder.List(), std::vector<std::string>{c.name}) << "nothing written";
    }
}

TEST(ModelImportError, CommandLineRefusesWithOneLine) {
    test::TempFolder folder;
    // 257 is the first length past the limit of 256, so this also pins down where the limit lies.
    formats::WriteFileAtomically(folder / "big.schem",
                                 Schematic([](Compound& c) { c.Set("Length", Short{257}); }));
    const test::RunResult run =
        test::RunProgram({test::CubeharborExecutable().string(), "import", (folder / "big.schem").string(),
                          "-o", (folder / "c").string()});
    EXPECT_EQ(run.exitCode, 1);
    test::ExpectOneErrorLine(run, "outside what a creation holds (1 to 256 per axis)");
    EXPECT_FALSE(fs::exists(folder / "c"));
}

// Tiles are numbered by game position divided by 48 on each axis: (59, 0, 59) falls in tile 1_0_1,
// (10, 50, 59) in 0_1_1 and (0, 0, 0) in 0_0_0. A 60-cube spans eight tiles, but only the three
// that hold a block are written.
TEST(StructureTiles, LargerThan48WritesTilesAndAGuide) {
    test::TempFolder folder;
    // Game position (size - 1 - z, y, size - 1 - x) of a 60-cube: (59, 0, 59), (10, 50, 59), (0, 0, 0).
    const PositionBlock blocks[] = {
        {ColorCode::Stone, 0, 0, 0}, {ColorCode::Dirt, 0, 50, 49}, {ColorCode::Glass, 59, 0, 59}};
    const fs::path written = ExporterImporter::WriteStructureExport(folder / "Big.nbt", "Vorel", blocks, 60);
    // A set of files, in a folder of its own named after the file.
    EXPECT_EQ(written, folder / "Big");
    EXPECT_EQ(folder.List(), std::vector<std::string>{"Big"});
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(written))
        files.push_back(entry.path().filename().string());
    // A directory iterator gives no fixed order, so the names are sorted before comparing.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files,
              (std::vector<std::string>{"Big.txt", "Big_0_0_0.nbt", "Big_0_1_1.nbt", "Big_1_0_1.nbt"}));
    // Each guide line gives a tile's offset from the structure's corner, its number times 48:
    // 1_0_1 goes at 48 0 48.
    const std::string guide = test::ReadText(written / "Big.txt");
    EXPECT_NE(guide.find("Big_1_0_1.nbt: 48 0 48\n"), std::string::npos) << guide;
    EXPECT_NE(guide.find("Big_0_1_1.nbt: 0 48 48\n"), std::string::npos) << guide;
    const Document tile = ReadCompressed(formats::ReadFile(written / "Big_1_0_1.nbt"));
    // Tiles at the far edge are cut to what remains, 60 - 48 = 12 along x and z, while the lower
    // layer keeps its full height of 48.
    const List& size = tile.root.GetList("size", TagType::Int);
    EXPECT_EQ((std::vector<int>{size.Get<Int>(0), size.Get<Int>(1), size.Get<Int>(2)}),
              (std::vector<int>{12, 48, 12}));
    const Compound& block = tile.root.GetList("blocks", TagType::Compound).Get<Compound>(0);
    // Positions count from the tile's own corner, so the stone at 59 is stored as 59 - 48 = 11.
    const List& pos = block.GetList("pos", TagType::Int);
    EXPECT_EQ((std::vector<int>{pos.Get<Int>(0), pos.Get<Int>(1), pos.Get<Int>(2)}),
              (std::vector<int>{11, 0, 11}));
    // At most 48: one file as before.
    EXPECT_EQ(ExporterImporter::WriteStructureExport(folder / "Small.nbt", "Vorel", blocks, 48),
              folder / "Small.nbt");
}

}  // namespace
}  // namespace importing
