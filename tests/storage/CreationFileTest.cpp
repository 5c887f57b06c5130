// The creation file: exact tags judged by prismarine-nbt, round trips, palette mapping and malformed files.
#include "storage/CreationFile.h"

#include <gtest/gtest.h>

#include "formats/Compression.h"
#include "formats/Errors.h"
#include "formats/nbt/Writer.h"
#include "storage/Database.h"
#include "support/storage/StorageTestSupport.h"

namespace {

using namespace storage::test;
namespace nbt = formats::nbt;
using nbt::TagType;

// Checks the creation format from both sides: what the encoder writes is dumped by a separate NBT
// reader and compared line by line, and what the decoder accepts is tried on files from the
// encoder and on hand-built NBT trees. PaletteLines supplies the palette part of the expected
// dumps. Legacy builds valid documents with a palette of their own, while Edited takes a valid
// file apart, changes something and packs it again. The malformed cases form a table that one test
// writes to disk and loads through Database.
std::string PaletteLines() {
    // The count is written out while the loop uses kColorCodeCount, so adding or removing a kind
    // makes the dumps differ until this number is changed too.
    std::string lines = "./\"palette\" list string 104\n";
    for (int i = 0; i < kColorCodeCount; ++i)
        lines += "./\"palette\"[" + std::to_string(i) + "] string \"" +
                 std::string(ColorCodeName(static_cast<ColorCode>(i))) + "\"\n";
    return lines;
}

// Folders that already exist are accepted, so this works on a fresh TempFolder as well as on a
// path below it.
void WriteCreation(const fs::path& folder, const Database::CreationContent& c) {
    fs::create_directories(folder);
    Database::SaveBrixmoldFileToAbsolutePath(folder.string(), c.activeBlocks, c.size, c.shapes);
}

TEST(CreationFile, JudgeReadsEveryTagWithItsTypeInOrder) {
    TempFolder dir;
    WriteCreation(dir.Path(), SampleCreation());
    // A container's line ends with its number of entries and a value's line with the value, so an
    // extra, missing or reordered tag changes the text. Floats appear as their bits, which makes
    // the comparison exact: 0x3f000000 is 0.5 and 0xbe800000 is -0.25.
    const std::string expected =
        "root \"\"\n"
        ". compound 5\n"
        "./\"Version\" string \"" CUBEHARBOR_VERSION
        "\"\n"
        "./\"blocks\" list compound 3\n"
        "./\"blocks\"[0] compound 2\n"
        "./\"blocks\"[0]/\"pos\" list int 3\n"
        "./\"blocks\"[0]/\"pos\"[0] int 0\n"
        "./\"blocks\"[0]/\"pos\"[1] int 0\n"
        "./\"blocks\"[0]/\"pos\"[2] int 0\n"
        "./\"blocks\"[0]/\"colorIndex\" int 1\n"
        "./\"blocks\"[1] compound 2\n"
        "./\"blocks\"[1]/\"pos\" list int 3\n"
        "./\"blocks\"[1]/\"pos\"[0] int 0\n"
        "./\"blocks\"[1]/\"pos\"[1] int 1\n"
        "./\"blocks\"[1]/\"pos\"[2] int 15\n"
        "./\"blocks\"[1]/\"colorIndex\" int 14\n"
        "./\"blocks\"[2] compound 2\n"
        "./\"blocks\"[2]/\"pos\" list int 3\n"
        "./\"blocks\"[2]/\"pos\"[0] int 15\n"
        "./\"blocks\"[2]/\"pos\"[1] int 2\n"
        "./\"blocks\"[2]/\"pos\"[2] int 3\n"
        "./\"blocks\"[2]/\"colorIndex\" int 103\n" +
        PaletteLines() +
        "./\"size\" list int 3\n"
        "./\"size\"[0] int 16\n"
        "./\"size\"[1] int 16\n"
        "./\"size\"[2] int 16\n"
        "./\"meshes\" list compound 2\n"
        "./\"meshes\"[0] compound 3\n"
        "./\"meshes\"[0]/\"colorIndex\" int 52\n"
        "./\"meshes\"[0]/\"shape\" string \"Star\"\n"
        "./\"meshes\"[0]/\"polyLinePoints\" list compound 2\n"
        "./\"meshes\"[0]/\"polyLinePoints\"[0] compound 2\n"
        "./\"meshes\"[0]/\"polyLinePoints\"[0]/\"vector\" list float 3\n"
        "./\"meshes\"[0]/\"polyLinePoints\"[0]/\"vector\"[0] float 0x3f000000\n"
        "./\"meshes\"[0]/\"polyLinePoints\"[0]/\"vector\"[1] float 0xbe800000\n"
        "./\"meshes\"[0]/\"polyLinePoints\"[0]/\"vector\"[2] float 0x3f800000\n"
        "./\"meshes\"[0]/\"polyLinePoints\"[0]/\"radius\" float 0x3e000000\n"
        "./\"meshes\"[0]/\"polyLinePoints\"[1] compound 2\n"
        "./\"meshes\"[0]/\"polyLinePoints\"[1]/\"vector\" list float 3\n"
        "./\"meshes\"[0]/\"polyLinePoints\"[1]/\"vector\"[0] float 0x3f400000\n"
        "./\"meshes\"[0]/\"polyLinePoints\"[1]/\"vector\"[1] float 0x40000000\n"
        "./\"meshes\"[0]/\"polyLinePoints\"[1]/\"vector\"[2] float 0xbf800000\n"
        "./\"meshes\"[0]/\"polyLinePoints\"[1]/\"radius\" float 0x3f000000\n"
        "./\"meshes\"[1] compound 3\n"
        "./\"meshes\"[1]/\"colorIndex\" int 8\n"
        "./\"meshes\"[1]/\"shape\" string \"Heart\"\n"
        "./\"meshes\"[1]/\"polyLinePoints\" list compound 1\n"
        "./\"meshes\"[1]/\"polyLinePoints\"[0] compound 2\n"
        "./\"meshes\"[1]/\"polyLinePoints\"[0]/\"vector\" list float 3\n"
        "./\"meshes\"[1]/\"polyLinePoints\"[0]/\"vector\"[0] float 0x00000000\n"
        "./\"meshes\"[1]/\"polyLinePoints\"[0]/\"vector\"[1] float 0x00000000\n"
        "./\"meshes\"[1]/\"polyLinePoints\"[0]/\"vector\"[2] float 0x00000000\n"
        "./\"meshes\"[1]/\"polyLinePoints\"[0]/\"radius\" float 0x3f800000\n";
    EXPECT_EQ(NbtJudgeDump(dir / Database::kBrixmoldFileName, NbtByteOrder::BigEndian), expected);
}

TEST(CreationFile, EmptyCreationHoldsOnlyVersionPaletteAndSize) {
    TempFolder dir;
    WriteCreation(dir.Path(), {{}, {24, 24, 24}, {}});
    // With no blocks and no shapes the root has 3 entries instead of 5: both lists are left out
    // rather than written with length zero.
    const std::string expected =
        "root \"\"\n"
        ". compound 3\n"
        "./\"Version\" string \"" CUBEHARBOR_VERSION "\"\n" +
        PaletteLines() +
        "./\"size\" list int 3\n"
        "./\"size\"[0] int 24\n"
        "./\"size\"[1] int 24\n"
        "./\"size\"[2] int 24\n";
    EXPECT_EQ(NbtJudgeDump(dir / Database::kBrixmoldFileName, NbtByteOrder::BigEndian), expected);

    // The loader has to take the two absent lists as empty, or an empty creation could be saved
    // but not opened again.
    const auto loaded = Database::LoadBrixmoldFileFromAbsolutePath(dir.Path().string());
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->activeBlocks.empty());
    EXPECT_EQ(loaded->size, Vector3i(24, 24, 24));
    EXPECT_TRUE(loaded->shapes.empty());
}

TEST(CreationFile, FileIsGzipAndPaletteStartsAndEndsWithTheKnownNames) {
    const Database::CreationContent c = SampleCreation();
    const std::vector<uint8_t> file = storage::EncodeCreationFile(c.activeBlocks, c.size, c.shapes);
    // Asserted, not just expected, because the next lines index the first two bytes.
    ASSERT_GE(file.size(), 2u);
    // 0x1f 0x8b is the signature that starts a gzip stream.
    EXPECT_EQ(file[0], 0x1f);
    EXPECT_EQ(file[1], 0x8b);
    const nbt::Document document = nbt::ReadCompressed(file);
    // The palette is a reference into `document`, which therefore has to stay alive for the checks
    // below.
    const nbt::List& palette = document.root.GetList("palette", TagType::String);
    ASSERT_EQ(palette.Size(), 104u);
    // A kind's place in the palette is its enum value, so the 104 names run from index 0 to 103.
    EXPECT_EQ(palette.Get<nbt::String>(0), "Clear");
    EXPECT_EQ(palette.Get<nbt::String>(1), "GrassBlock");
    EXPECT_EQ(palette.Get<nbt::String>(103), "GlazedTerracottaBlack");
}

TEST(CreationFile, RoundTripKeepsBlocksSizeAndShapesInOrderForEveryCompression) {
    const Database::CreationContent c = SampleCreation();
    // EncodeCreationNbt gives the bare NBT bytes, which lets the test choose the wrapping itself.
    const std::vector<uint8_t> raw = storage::EncodeCreationNbt(c.activeBlocks, c.size, c.shapes);
    for (const std::vector<uint8_t>& bytes :
         {formats::GzipCompress(raw), formats::ZlibCompress(raw), std::vector<uint8_t>(raw)}) {
        // The decoder isn't told which wrapping it gets and must recognise gzip, zlib or plain NBT
        // from the bytes. The comparison covers the whole content, so a changed order of blocks or
        // shapes fails too.
        EXPECT_EQ(storage::DecodeCreationFile(bytes), c);
    }
}

TEST(CreationFile, MissingFileGivesNothing) {
    TempFolder dir;
    // A folder without the file and a folder that doesn't exist both give an empty optional.
    // Errors are kept for files that exist but can't be read as a creation.
    EXPECT_FALSE(Database::LoadBrixmoldFileFromAbsolutePath(dir.Path().string()));
    EXPECT_FALSE(Database::LoadBrixmoldFileFromAbsolutePath((dir / "absent").string()));
}

TEST(CreationFile, WriterRefusesKindsAndShapesThatNameNothing) {
    // Kinds end at 103, so 104 is the first value without a name. Position and size are valid,
    // which leaves the kind as the only reason to refuse.
    const std::vector<PositionBlock> badBlock = {{static_cast<ColorCode>(104), 0, 0, 0}};
    EXPECT_THROW(storage::EncodeCreationFile(badBlock, {1, 1, 1}, {}), formats::FormatError);
    // The colour and the point are ordinary; the shape value 6 is what has no name to write.
    const std::vector<Database::FreeformShape> badShape = {
        {ColorCode::Stone, static_cast<PolylineShape>(6), {{{0, 0, 0}, 1}}}};
    EXPECT_THROW(storage::EncodeCreationFile({}, {1, 1, 1}, badShape), formats::FormatError);
}

TEST(CreationFile, FailedSaveKeepsTheEarlierFileAndLeavesNoTemporaryFile) {
    TempFolder dir;
    const Database::CreationContent c = SampleCreation();
    WriteCreation(dir.Path(), c);
    const std::vector<uint8_t> before = ReadBytes(dir / Database::kBrixmoldFileName);
    // The first block is valid and the second is not, so encoding fails partway through the list.
    // The negative kind also tests the lower bound, which the value 104 above doesn't reach.
    const std::vector<PositionBlock> bad = {{ColorCode::Stone, 0, 0, 0},
                                            {static_cast<ColorCode>(-3), 1, 0, 0}};
    EXPECT_THROW(Database::SaveBrixmoldFileToAbsolutePath(dir.Path().string(), bad, {2, 2, 2}, {}),
                 formats::FormatError);
    // The old file must be unchanged byte for byte, so a save may not touch it before the new
    // content has been encoded.
    EXPECT_EQ(ReadBytes(dir / Database::kBrixmoldFileName), before);
    // The creation file being the only one listed shows that no partly written file stays beside
    // it.
    EXPECT_EQ(ListTree(dir.Path()), std::vector<std::string>{Database::kBrixmoldFileName});
}

// --- Files written by other versions: hand-made with the NBT tree writer ---

nbt::List Strings(std::initializer_list<const char*> names) {
    // The element type is fixed when the list is made, so it doesn't depend on the names given.
    nbt::List list(TagType::String);
    for (const char* name : names) list.Add(nbt::String(name));
    return list;
}

nbt::List Ints(std::initializer_list<int32_t> values) {
    nbt::List list(TagType::Int);
    for (int32_t v : values) list.Add(nbt::Int(v));
    return list;
}

// The index is stored unchecked and means a place in whatever palette the document carries, so the
// same number can stand for different kinds in different tests.
nbt::Compound BlockEntry(int x, int y, int z, int32_t colorIndex) {
    nbt::Compound entry;
    entry.Set("pos", Ints({x, y, z}));
    entry.Set("colorIndex", nbt::Int(colorIndex));
    return entry;
}

// A valid document in the old style: palette in its own order, tags in another order than ours.
nbt::Document Legacy(nbt::List palette, std::vector<nbt::Compound> blocks) {
    // Neither Version nor meshes is set, so decoding these documents also shows that a file may
    // lack both.
    nbt::Document document;
    document.root.Set("size", Ints({8, 8, 8}));
    document.root.Set("palette", std::move(palette));
    nbt::List list(TagType::Compound);
    for (auto& block : blocks) list.Add(std::move(block));
    document.root.Set("blocks", std::move(list));
    return document;
}

// Packs the tree and sends it through the real decoder, then returns the kinds in block order. A
// decoding error passes through to the calling test.
std::vector<ColorCode> KindsOf(const nbt::Document& document) {
    std::vector<ColorCode> kinds;
    for (const PositionBlock& b : storage::DecodeCreationFile(nbt::WriteGzip(document)).activeBlocks)
        kinds.push_back(b.ColorCode());
    return kinds;
}

TEST(CreationFile, KindsComeFromTheFilesOwnPalette) {
    const nbt::Document reordered =
        Legacy(Strings({"Lava", "Clear", "GrassBlock", "StainedGlassRed"}),
               {BlockEntry(0, 0, 0, 3), BlockEntry(1, 2, 3, 0), BlockEntry(7, 7, 7, 2)});
    // Index 3 is StainedGlassRed, 0 is Lava and 2 is GrassBlock in this file's own list. Using the
    // index directly as a ColorCode would turn the 0 into Clear.
    EXPECT_EQ(KindsOf(reordered),
              (std::vector<ColorCode>{ColorCode::StainedGlassRed, ColorCode::Lava, ColorCode::GrassBlock}));
    const auto content = storage::DecodeCreationFile(nbt::WriteGzip(reordered));
    EXPECT_EQ(content.activeBlocks[1].Position(), Vector3i(1, 2, 3));
    EXPECT_EQ(content.size, Vector3i(8, 8, 8));
}

TEST(CreationFile, LegacyDiamondNameAndUnknownNamesAreMapped) {
    const nbt::Document document = Legacy(
        Strings({"BlockofDiamond", "Marble", "blockofdiamond", "Dirt"}),
        {BlockEntry(0, 0, 0, 0), BlockEntry(0, 0, 1, 1), BlockEntry(0, 0, 2, 2), BlockEntry(0, 0, 3, 3)});
    // "BlockofDiamond" is accepted as an older spelling, but the match is case-sensitive:
    // "blockofdiamond" is as unknown as "Marble", and both become ConcretePink instead of failing
    // the load.
    EXPECT_EQ(KindsOf(document), (std::vector<ColorCode>{ColorCode::BlockOfDiamond, ColorCode::ConcretePink,
                                                         ColorCode::ConcretePink, ColorCode::Dirt}));
}

// --- Malformed files ---

struct MalformedCase {
    const char* name;
    // A function rather than the bytes, so each file is built only when its case runs.
    std::function<std::vector<uint8_t>()> bytes;
    const char* message;  // part of the error
};

std::vector<uint8_t> Valid() {
    const Database::CreationContent c = SampleCreation();
    return storage::EncodeCreationFile(c.activeBlocks, c.size, c.shapes);
}

nbt::Document ValidDocument() {
    return nbt::ReadCompressed(Valid());
}

// Every call starts from a newly decoded document, so one case's change can't reach another. The
// result is valid NBT inside valid gzip, which means a failure comes from the creation's own rules
// and not from the container.
std::vector<uint8_t> Edited(const std::function<void(nbt::Compound&)>& edit) {
    nbt::Document document = ValidDocument();
    edit(document.root);
    return nbt::WriteGzip(document);
}

// Returns a reference into the tree, so changes made through it alter the document being edited.
// The list must exist and hold at least one compound, which the sample's blocks and meshes do.
nbt::Compound& FirstOf(nbt::Compound& root, const char* list) {
    return root.Get<nbt::List>(list)[0].As<nbt::Compound>();
}

// Reaches the first point of the first shape, the Star in the sample, again as a reference for
// editing in place.
nbt::Compound& FirstPoint(nbt::Compound& root) {
    return FirstOf(root, "meshes").Get<nbt::List>("polyLinePoints")[0].As<nbt::Compound>();
}

std::vector<MalformedCase> MalformedCases() {
    return {
        {"empty file", [] { return std::vector<uint8_t>{}; }, "NBT"},
        {"damaged gzip",
         [] {
             auto b = Valid();
             b.resize(b.size() / 2);
             return b;
         },
         "gzip"},
        {"gzip of garbage",
         [] {
             return formats::GzipCompress(std::vector<uint8_t>{1, 2, 3});
         },
         "NBT"},
        {"not NBT",
         [] {
             return std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'};
         },
         "NBT"},
        {"no palette", [] { return Edited([](nbt::Compound& r) { r.Remove("palette"); }); }, "palette"},
        {"no size", [] { return Edited([](nbt::Compound& r) { r.Remove("size"); }); }, "size"},
        {"palette of Int", [] { return Edited([](nbt::Compound& r) { r.Set("palette", Ints({1})); }); },
         "palette"},
        {"size an Int", [] { return Edited([](nbt::Compound& r) { r.Set("size", nbt::Int(16)); }); }, "size"},
        {"size of two", [] { return Edited([](nbt::Compound& r) {
                                 r.Set("size", Ints({16, 16}));
                             }); },
         "size"},
        {"negative size", [] { return Edited([](nbt::Compound& r) {
                                   r.Set("size", Ints({16, -1, 16}));
                               }); },
         "negative"},
        // What the editor cannot open is no creation.
        {"build size 100000",
         [] { return Edited([](nbt::Compound& r) {
                  r.Set("size", Ints({100000, 100000, 100000}));
              }); },
         "the build size 100000 is not between 1 and 256"},
        {"build size 0", [] { return Edited([](nbt::Compound& r) {
                                  r.Set("size", Ints({0, 0, 0}));
                              }); },
         "the build size 0 is not between 1 and 256"},
        {"build size 257",
         [] { return Edited([](nbt::Compound& r) {
                  r.Set("size", Ints({257, 257, 257}));
              }); },
         "the build size 257"},
        {"blocks of Int", [] { return Edited([](nbt::Compound& r) {
                                   r.Set("blocks", Ints({1, 2}));
                               }); },
         "blocks"},
        {"block without pos",
         [] { return Edited([](nbt::Compound& r) { FirstOf(r, "blocks").Remove("pos"); }); }, "block 0"},
        {"pos of four",
         [] { return Edited([](nbt::Compound& r) {
                  FirstOf(r, "blocks").Set("pos", Ints({1, 2, 3, 4}));
              }); },
         "pos"},
        {"colorIndex a Short",
         [] {
             return Edited([](nbt::Compound& r) { FirstOf(r, "blocks").Set("colorIndex", nbt::Short(1)); });
         },
         "colorIndex"},
        {"colorIndex past the palette",
         [] {
             return Edited([](nbt::Compound& r) { FirstOf(r, "blocks").Set("colorIndex", nbt::Int(104)); });
         },
         "outside the palette"},
        {"negative colorIndex",
         [] {
             return Edited([](nbt::Compound& r) { FirstOf(r, "blocks").Set("colorIndex", nbt::Int(-1)); });
         },
         "outside the palette"},
        {"short palette",
         [] { return Edited([](nbt::Compound& r) {
                  r.Set("palette", Strings({"Clear", "Dirt"}));
              }); },
         "outside the palette"},
        {"shape name in lower case",
         [] {
             return Edited([](nbt::Compound& r) { FirstOf(r, "meshes").Set("shape", nbt::String("star")); });
         },
         "\"star\""},
        {"shape an Int",
         [] { return Edited([](nbt::Compound& r) { FirstOf(r, "meshes").Set("shape", nbt::Int(5)); }); },
         "shape"},
        {"shape colorIndex past the palette",
         [] {
             return Edited([](nbt::Compound& r) { FirstOf(r, "meshes").Set("colorIndex", nbt::Int(500)); });
         },
         "shape 0"},
        {"no points",
         [] { return Edited([](nbt::Compound& r) { FirstOf(r, "meshes").Remove("polyLinePoints"); }); },
         "polyLinePoints"},
        {"vector of Double",
         [] {
             return Edited([](nbt::Compound& r) {
                 nbt::List doubles(TagType::Double);
                 for (int i = 0; i < 3; ++i) doubles.Add(nbt::Double(1.0));
                 FirstPoint(r).Set("vector", std::move(doubles));
             });
         },
         "vector"},
        {"radius a Double",
         [] { return Edited([](nbt::Compound& r) { FirstPoint(r).Set("radius", nbt::Double(0.5)); }); },
         "radius"},
        {"meshes a String",
         [] { return Edited([](nbt::Compound& r) { r.Set("meshes", nbt::String("x")); }); }, "meshes"},
    };
}

TEST(CreationFile, MalformedFilesFailNamingTheFileAndTheProblem) {
    for (const MalformedCase& c : MalformedCases()) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        WriteBytes(dir / Database::kBrixmoldFileName, c.bytes());
        // Only FormatError is caught here; an exception of another type would fail the test, so
        // low-level errors must reach the caller as this one.
        try {
            Database::LoadBrixmoldFileFromAbsolutePath(dir.Path().string());
            ADD_FAILURE() << "no error";
        } catch (const formats::FormatError& error) {
            const std::string message = error.what();
            // DecodeCreationFile is given bytes alone and can't know the path, so the loader has
            // to add it to the message.
            EXPECT_NE(message.find((dir / Database::kBrixmoldFileName).string()), std::string::npos)
                << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}

TEST(CreationFile, TheSizeAloneIsReadWithoutKeepingTheBlocksAndDamagedDocumentsAreRefused) {
    EXPECT_EQ(storage::DecodeCreationFileSize(Valid()), SampleCreation().size);
    // The document's structure is checked on the way: what cannot be walked is refused as by a full read.
    for (const MalformedCase& c : MalformedCases()) {
        const std::string name = c.name;
        if (name != "empty file" && name != "damaged gzip") continue;
        SCOPED_TRACE(name);
        EXPECT_THROW(storage::DecodeCreationFileSize(c.bytes()), formats::FormatError);
    }
    EXPECT_THROW(storage::RequireOpenableBuildSize("f", 0), formats::FormatError);
    EXPECT_THROW(storage::RequireOpenableBuildSize("f", storage::kMaxCreationBuildSize + 1),
                 formats::FormatError);
    EXPECT_NO_THROW(storage::RequireOpenableBuildSize("f", storage::kMaxCreationBuildSize));
}

}  // namespace
