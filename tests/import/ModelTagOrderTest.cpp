// The NBT model readers walk their documents as streams, and tag order is the writer's choice: our
// exports with every compound's tags reversed (cells before the size and the palette that place them),
// and the Java ones uncompressed too, give the creation they came from. A Litematica file of several
// regions, one extending down from its position, fills the box that encloses them. And the creation file an
// import writes in pieces reads in prismarine-nbt as the store's own writer would write it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "export/bedrock/McstructureExport.h"
#include "export/java/LitematicExport.h"
#include "export/java/SchematicExport.h"
#include "export/java/StructureExport.h"
#include "export/support/MeshExportTestSupport.h"
#include "formats/Compression.h"
#include "formats/Files.h"
#include "formats/nbt/Reader.h"
#include "formats/nbt/Writer.h"
#include "import/CreationImport.h"
#include "storage/Database.h"

namespace importing {
namespace {

namespace fs = std::filesystem;
namespace test = ExporterImporter::test;
using namespace formats::nbt;

// A quarter of the cells filled with random kinds, x outermost as the editor lists them.
std::vector<PositionBlock> RandomBlocks(int size, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<PositionBlock> blocks;
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            for (int z = 0; z < size; ++z)
                if (random() % 4 == 0)
                    blocks.emplace_back(static_cast<ColorCode>(1 + random() % 103), x, y, z);
    return blocks;
}

// Every compound's entries in the reverse order, at every depth.
void Reverse(Compound& compound);

void ReverseIn(Tag& tag) {
    if (Compound* inner = tag.If<Compound>()) Reverse(*inner);
    if (List* list = tag.If<List>())
        for (size_t i = 0; i < list->Size(); ++i) ReverseIn((*list)[i]);
}

void Reverse(Compound& compound) {
    std::vector<CompoundEntry> entries(compound.begin(), compound.end());
    std::reverse(entries.begin(), entries.end());
    compound = Compound();
    for (CompoundEntry& entry : entries) {
        ReverseIn(entry.value);
        compound.Set(std::move(entry.name), std::move(entry.value));
    }
}

std::vector<PositionBlock> ImportedBlocks(const fs::path& file, const fs::path& creation) {
    ImportModelFile(file, creation);
    const auto content = Database::LoadBrixmoldFileFromAbsolutePath(creation.string());
    EXPECT_TRUE(content.has_value());
    return content ? content->activeBlocks : std::vector<PositionBlock>{};
}

TEST(ModelTagOrder, ReversedAndUncompressedDocumentsGiveTheSameCreation) {
    constexpr int kSize = 11;
    const std::vector<PositionBlock> blocks = RandomBlocks(kSize, 7);
    struct Format {
        const char* extension;
        formats::nbt::Format format;
        bool gzip;  // as the format stores it
        std::vector<uint8_t> nbt;
    };
    const Format formats[] = {
        {".nbt", kJavaEdition, true,
         ExporterImporter::EncodeStructureNbt("Test", blocks, Vector3i(kSize, kSize, kSize))},
        {".schem", kJavaEdition, true, ExporterImporter::EncodeSchematic(blocks, kSize)},
        {".litematic", kJavaEdition, true, ExporterImporter::EncodeLitematic(blocks, kSize, "Test", 0)},
        {".mcstructure", kBedrockEdition, false, ExporterImporter::EncodeMcstructure(blocks, kSize)},
    };
    for (const Format& f : formats) {
        Document reversed = Read(f.nbt, {.format = f.format});
        Reverse(reversed.root);
        struct Variant {
            const char* what;
            std::vector<uint8_t> bytes;
        };
        std::vector<Variant> variants = {{"reversed", Write(reversed, f.format)}};
        if (f.gzip) {
            variants[0].bytes = formats::GzipCompress(variants[0].bytes);
            variants.push_back({"uncompressed", f.nbt});
            variants.push_back({"reversed and uncompressed", Write(reversed, f.format)});
        }
        for (const Variant& v : variants) {
            SCOPED_TRACE(std::string(f.extension) + ", " + v.what);
            test::TempFolder folder;
            const fs::path file = folder / (std::string("model") + f.extension);
            formats::WriteFileAtomically(file, v.bytes);
            EXPECT_EQ(ImportedBlocks(file, folder / "creation"), blocks);
        }
    }
}

// A region's block states packed as Litematica packs them: 2 bits a cell (up to four palette entries),
// x fastest, then z, then y.
Tag Region(const Vector3i& position, const Vector3i& size, const std::vector<std::string>& palette,
           const std::vector<int>& cells) {
    Compound region;
    const auto xyz = [](const Vector3i& v) {
        Compound c;
        c.Set("x", Int{v.x});
        c.Set("y", Int{v.y});
        c.Set("z", Int{v.z});
        return c;
    };
    region.Set("Position", xyz(position));
    region.Set("Size", xyz(size));
    List entries(TagType::Compound);
    for (const std::string& name : palette) {
        Compound entry;
        entry.Set("Name", String(name));
        entries.Add(std::move(entry));
    }
    region.Set("BlockStatePalette", std::move(entries));
    LongArray words((cells.size() * 2 + 63) / 64, 0);
    for (size_t i = 0; i < cells.size(); ++i)
        words[i * 2 / 64] |= static_cast<int64_t>(static_cast<uint64_t>(cells[i]) << (i * 2 % 64));
    region.Set("BlockStates", std::move(words));
    return region;
}

TEST(ModelTagOrder, LitematicRegionsFillTheBoxThatEnclosesThem) {
    // "low": 2 x 1 x 1 at (0, 0, 0). "high": position (3, 1, 0) with size (-2, 1, 1), so it spans x 2..3
    // at y 1. The enclosing box is 4 x 2 x 1.
    Compound regions;
    regions.Set("low", Region({0, 0, 0}, {2, 1, 1}, {"minecraft:air", "minecraft:stone"}, {1, 0}));
    regions.Set("high", Region({3, 1, 0}, {-2, 1, 1}, {"minecraft:air", "minecraft:dirt", "minecraft:glass"},
                               {2, 1}));
    Document doc;
    doc.root.Set("Regions", std::move(regions));
    test::TempFolder folder;
    formats::WriteFileAtomically(folder / "regions.litematic", WriteGzip(doc));
    const ForeignModel model = ReadModelFile(folder / "regions.litematic");
    ASSERT_EQ(model.size, Vector3i(4, 2, 1));
    std::vector<std::string> names(model.cells.size());
    for (size_t i = 0; i < model.cells.size(); ++i)
        if (model.cells[i] >= 0) names[i] = model.palette[model.cells[i]].name;
    // Cells x fastest, then z, then y: the bottom row, then the top row.
    EXPECT_EQ(names, (std::vector<std::string>{"minecraft:stone", "minecraft:air", "", "", "", "",
                                               "minecraft:glass", "minecraft:dirt"}));
}

TEST(ModelTagOrder, AnImportedCreationFileReadsAsTheStoreWritesIt) {
    ASSERT_TRUE(test::JudgePackageInstalled("prismarine-nbt")) << "run `bash scripts/deps`";
    // Large enough for several pieces; a kind in every cell.
    constexpr int kSize = 40;
    std::vector<PositionBlock> blocks;
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y)
            for (int z = 0; z < kSize; ++z)
                blocks.emplace_back(static_cast<ColorCode>(1 + (x + y * 3 + z * 7) % 103), x, y, z);
    test::TempFolder folder;
    ExporterImporter::WriteSchematicFile(folder / "model.schem", blocks, kSize);
    ImportModelFile(folder / "model.schem", folder / "imported");
    fs::create_directory(folder / "saved");
    Database::SaveBrixmoldFileToAbsolutePath((folder / "saved").string(), blocks,
                                             Vector3i(kSize, kSize, kSize), {});
    const std::string imported =
        test::NbtJudgeDump(folder / "imported" / "Data.brixmold", test::NbtByteOrder::BigEndian);
    EXPECT_FALSE(imported.empty());
    EXPECT_EQ(imported,
              test::NbtJudgeDump(folder / "saved" / "Data.brixmold", test::NbtByteOrder::BigEndian));
}

}  // namespace
}  // namespace importing
