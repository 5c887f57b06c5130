// Worlds that are damaged or built to hurt: each is refused with one FormatError that says what is wrong,
// and no creation is left behind. Java region files with headers that point outside the file, into the
// header or twice at one sector, chunks longer than their sectors, kept outside the file (oversized),
// compressed in ways the reader does not take or inflating past the limit, from before 1.13, with palette
// indices past their palette; Bedrock databases without their files, with a table or a log whose checksum
// fails, in Snappy; archives that point outside themselves; boxes larger than a creation.
#include <gtest/gtest.h>

#include <leveldb/db.h>

#include <functional>

#include "formats/Compression.h"
#include "formats/Errors.h"
#include "formats/Zip.h"
#include "formats/nbt/Encoder.h"
#include "formats/nbt/Writer.h"
#include "formats/worldstore/SubChunkRecord.h"
#include "formats/worldstore/WorldStore.h"
#include "import/CreationImport.h"
#include "support/Files.h"
#include "support/Run.h"
#include "support/TempFolder.h"

namespace importing {
namespace {

namespace fs = std::filesystem;
namespace test = test_support;
namespace nbt = formats::nbt;

// Both corners belong to the box, so it spans 16 blocks per axis and covers exactly the section
// with Y 0 of chunk (0, 0), the one section Chunk writes. An import of this box therefore has to
// read the damaged chunk.
const WorldBox kBox = WorldBox::Between({0, 0, 0}, {15, 15, 15});

// Puts the spawn at the origin and also creates the region folder, which JavaWorld relies on when
// it writes its region file.
void WriteJavaLevel(const fs::path& world) {
    nbt::Document level;
    nbt::Compound data;
    data.Set("SpawnX", nbt::Tag(nbt::Int{0}));
    data.Set("SpawnY", nbt::Tag(nbt::Int{0}));
    data.Set("SpawnZ", nbt::Tag(nbt::Int{0}));
    level.root.Set("Data", nbt::Tag(std::move(data)));
    fs::create_directories(world / "region");
    test::WriteBytes(world / "level.dat", nbt::WriteGzip(level));
}

// Writes big-endian, the byte order of region headers: 0x201 becomes 00 00 02 01. The four bytes
// from `at` on must already exist, since the vector is not grown.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// A region file whose chunk (0, 0) is `payload` (length and compression byte in front) in sectors 2..,
// with the header entry `location` (sector offset << 8 | count; 0: the payload's own).
std::vector<uint8_t> Region(const std::vector<uint8_t>& payload, uint8_t compression, uint32_t location = 0,
                            std::optional<uint32_t> claimedLength = std::nullopt) {
    // Rounds up to whole sectors, counting the 4 length bytes and the compression byte: a payload
    // of 4091 bytes still fits one sector, one of 4092 needs two.
    const size_t sectors = (5 + payload.size() + 4095) / 4096;
    // The first 8192 bytes are the two header tables, locations and timestamps, which fill sectors
    // 0 and 1. Chunk data can thus start at sector 2 at the earliest.
    std::vector<uint8_t> file(8192 + sectors * 4096, 0);
    // The shift binds tighter than the |, so one sector at offset 2 gives 0x201. As 0 selects this
    // default, a caller cannot ask for an empty header entry.
    PutU32(file, 0, location ? location : static_cast<uint32_t>(2 << 8 | sectors));
    // The length field counts the compression byte but not its own four bytes, hence the + 1. A
    // claimed length changes this field alone; the payload and the sectors stay as they are.
    PutU32(file, 8192, claimedLength.value_or(static_cast<uint32_t>(payload.size() + 1)));
    file[8192 + 4] = compression;
    std::copy(payload.begin(), payload.end(), file.begin() + 8192 + 5);
    return file;
}

// A chunk of the 1.18 layout with one section of the given palette size whose cells are all `index`.
std::vector<uint8_t> Chunk(int32_t dataVersion, size_t paletteSize, uint16_t index) {
    std::vector<uint8_t> out;
    nbt::Encoder e(out, nbt::kJavaEdition);
    e.BeginNamed(nbt::TagType::Compound, "");
    // A dataVersion of 0 leaves the tag out altogether, which is how the case from before 1.13 is
    // made.
    if (dataVersion) {
        e.BeginNamed(nbt::TagType::Int, "DataVersion");
        e.PutInt(dataVersion);
    }
    e.BeginNamed(nbt::TagType::List, "sections");
    // List elements carry no name, so the section's fields follow at once. The count is written up
    // front and must match the number of compounds closed below.
    e.BeginList(nbt::TagType::Compound, 1);
    e.BeginNamed(nbt::TagType::Byte, "Y");
    e.PutByte(0);
    e.BeginNamed(nbt::TagType::Compound, "block_states");
    e.BeginNamed(nbt::TagType::List, "palette");
    e.BeginList(nbt::TagType::Compound, paletteSize);
    for (size_t i = 0; i < paletteSize; ++i) {
        e.BeginNamed(nbt::TagType::String, "Name");
        e.PutString(i == 0 ? "minecraft:air" : "minecraft:stone");
        e.EndCompound();
    }
    // 4096 cells at 4 bits each, 16 to a word, make 256 words. Four bits is the least width the
    // layout uses, so a palette of 2 needs it as well. `index` must stay below 16 or it would
    // spill into the next cell; 5 fills each word with 0x5555555555555555.
    std::vector<int64_t> words(256, 0);
    for (int64_t& word : words)
        for (int cell = 0; cell < 16; ++cell) word |= int64_t{index} << (4 * cell);
    e.BeginNamed(nbt::TagType::LongArray, "data");
    e.PutLongArray(words);
    // These close block_states, the section and the root, in that order. The lists need no end of
    // their own because their counts were written first.
    e.EndCompound();
    e.EndCompound();
    e.EndCompound();
    return out;
}

// `make` builds its world inside the folder it is given and returns the path to import. `message`
// is a fragment that the error must contain, not its whole text.
struct Damage {
    const char* name;
    std::function<fs::path(const fs::path& folder)> make;  // the world to import
    const char* message;
};

// r.0.0.mca holds chunks 0 to 31 on both axes, so the first header entry, the one Region fills, is
// chunk (0, 0), where kBox lies.
fs::path JavaWorld(const fs::path& folder, const std::vector<uint8_t>& region) {
    const fs::path world = folder / "world";
    WriteJavaLevel(world);
    test::WriteBytes(world / "region" / "r.0.0.mca", region);
    return world;
}

// The result belongs with compression byte 2, the region format's number for zlib.
std::vector<uint8_t> ZlibChunk(const std::vector<uint8_t>& nbt) {
    return formats::ZlibCompress(nbt);
}

// A healthy Bedrock world written through our world store: tables, no compression.
fs::path BedrockWorld(const fs::path& folder) {
    const fs::path world = folder / "bedrock";
    fs::create_directories(world / "db");
    // Byte 0 is the version and the next 4096 bytes hold one block value per cell; the rest of the
    // record stays zero.
    std::vector<uint8_t> record(formats::worldstore::kSubChunkRecordSize, 0);
    record[0] = formats::worldstore::kRecordVersion;
    std::fill(record.begin() + 1, record.begin() + 1 + 4096, 1);  // stone
    const std::string db = (world / "db").string();
    EXPECT_TRUE(leveldb_fill_chunk(db.c_str(), 0, 0, 0, record.data()));
    // Closed before returning because the callers go on to delete, replace or alter files under
    // db. The checksum case also needs a .ldb table to be there by then.
    EXPECT_TRUE(leveldb_close_world(db.c_str()));
    // Bedrock's level.dat starts with two little-endian 32-bit numbers, a version and the length
    // of the NBT after them. Only the lowest length byte is set, so the body must stay under 256
    // bytes, as an empty document does.
    std::vector<uint8_t> level(8, 0);
    level[0] = 10;
    std::vector<uint8_t> body = nbt::Write(nbt::Document{}, nbt::kBedrockEdition);
    level[4] = static_cast<uint8_t>(body.size());
    level.insert(level.end(), body.begin(), body.end());
    test::WriteBytes(world / "level.dat", level);
    return world;
}

// Returns whichever match the directory lists first; the order is unspecified, so use it where any
// file with the suffix will do.
fs::path FileEndingIn(const fs::path& folder, const std::string& suffix) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().string().ends_with(suffix)) return entry.path();
    ADD_FAILURE() << "no " << suffix << " in " << folder;
    return folder;
}

// `fromEnd` counts from 1 for the last byte and must not exceed the file's size. The XOR changes
// the byte whatever its value, so the stored checksum no longer fits.
void FlipByte(const fs::path& file, size_t fromEnd) {
    std::vector<uint8_t> bytes = test::ReadBytes(file);
    bytes[bytes.size() - fromEnd] ^= 0x40;
    test::WriteBytes(file, bytes);
}

// A database written by stock LevelDB as it comes (Snappy tables) or left in its log.
fs::path StockLevelDb(const fs::path& folder, bool compact, leveldb::CompressionType compression) {
    const fs::path world = BedrockWorld(folder);
    // Only level.dat is kept from the healthy world; stock LevelDB then creates db anew.
    fs::remove_all(world / "db");
    leveldb::Options options;
    options.create_if_missing = true;
    options.compression = compression;
    leveldb::DB* db = nullptr;
    EXPECT_TRUE(leveldb::DB::Open(options, (world / "db").string(), &db).ok());
    std::string key(10, '\0');
    key[8] = 47;
    // Equal bytes shrink well, which matters because LevelDB stores a block uncompressed when
    // Snappy saves too little. The length also leaves room for the log case to flip a byte inside
    // the value.
    const std::string value(5000, '\x07');
    db->Put(leveldb::WriteOptions(), key, value);
    // Moves the write from the log into a table. Without it the write stays in the log, as closing
    // a LevelDB database does not flush it.
    if (compact) db->CompactRange(nullptr, nullptr);
    delete db;
    return world;
}

// The header cases pass false locations for a file of three sectors: 2 << 8 | 40 claims sectors 2
// to 41, and 1 << 8 | 1 points at the second header sector. 0x82 is zlib's 2 plus the high bit
// that marks a chunk kept in a file of its own.
std::vector<Damage> Damages() {
    // A sound chunk full of stone, small enough for one sector. The lambdas capture it by value
    // because they run after this function has returned.
    const std::vector<uint8_t> good = ZlibChunk(Chunk(3953, 2, 1));
    return {
        {"region shorter than its header",
         [](const fs::path& f) { return JavaWorld(f, std::vector<uint8_t>(5000, 0)); },
         "too short for its 8 KiB header"},
        {"header past the end",
         [good](const fs::path& f) { return JavaWorld(f, Region(good, 2, 2 << 8 | 40)); },
         "the header is damaged"},
        {"header into the header",
         [good](const fs::path& f) { return JavaWorld(f, Region(good, 2, 1 << 8 | 1)); },
         "the header is damaged"},
        {"two chunks on one sector",
         [good](const fs::path& f) {
             std::vector<uint8_t> region = Region(good, 2);
             // Bytes 4 to 7 are the entry of chunk (1, 0), which now names sector 2 just as that
             // of chunk (0, 0) does.
             PutU32(region, 4, 2 << 8 | 1);
             return JavaWorld(f, region);
         },
         "to two chunks"},
        {"chunk longer than its sectors",
         [good](const fs::path& f) { return JavaWorld(f, Region(good, 2, 0, 9000)); },
         "more than its 4096 bytes"},
        {"oversized chunk kept outside",
         [good](const fs::path& f) { return JavaWorld(f, Region(good, 0x82)); }, "oversized chunk"},
        {"LZ4 chunk", [good](const fs::path& f) { return JavaWorld(f, Region(good, 4)); }, "LZ4"},
        {"unknown compression", [good](const fs::path& f) { return JavaWorld(f, Region(good, 9)); },
         "compression 9"},
        {"chunk inflating past the limit",
         [](const fs::path& f) {
             // 40 MiB of zeros deflate to some tens of kilobytes, so the file is small and only
             // the inflated size is out of bounds.
             return JavaWorld(f, Region(formats::ZlibCompress(std::vector<uint8_t>(40 << 20, 0)), 2));
         },
         "exceeds the limit"},
        {"corrupt zlib",
         [](const fs::path& f) {
             // The first two bytes are a valid zlib header, so the failure comes from the data
             // after it, which breaks off early.
             return JavaWorld(f, Region({0x78, 0x9C, 1, 2, 3, 4}, 2));
         },
         "chunk (0, 0)"},
        {"chunk from before 1.13",
         [](const fs::path& f) { return JavaWorld(f, Region(ZlibChunk(Chunk(0, 2, 1)), 2)); },
         "before Java Edition 1.13"},
        {"index past the palette",
         [](const fs::path& f) { return JavaWorld(f, Region(ZlibChunk(Chunk(3953, 2, 5)), 2)); },
         "names palette entry 5 of 2"},
        {"no CURRENT",
         [](const fs::path& f) {
             const fs::path world = BedrockWorld(f);
             fs::remove(world / "db" / "CURRENT");
             return world;
         },
         "no CURRENT file"},
        {"CURRENT names no MANIFEST",
         [](const fs::path& f) {
             const fs::path world = BedrockWorld(f);
             // The name has the right form and the final newline, so only the absence of the file
             // can be the reason for refusal.
             test::WriteText(world / "db" / "CURRENT", "MANIFEST-999999\n");
             return world;
         },
         "which the folder lacks"},
        {"CURRENT names a path",
         [](const fs::path& f) {
             const fs::path world = BedrockWorld(f);
             test::WriteText(world / "db" / "CURRENT", "../../level.dat\n");
             return world;
         },
         "does not name a MANIFEST"},
        {"MANIFEST of garbage",
         [](const fs::path& f) {
             const fs::path world = BedrockWorld(f);
             const std::string manifest = test::ReadText(world / "db" / "CURRENT");
             // CURRENT ends in a newline, which has to be cut off to get the file name.
             test::WriteBytes(world / "db" / manifest.substr(0, manifest.size() - 1),
                              std::vector<uint8_t>(300, 0x5A));
             return world;
         },
         "MANIFEST"},
        {"table with a bad checksum",
         [](const fs::path& f) {
             const fs::path world = BedrockWorld(f);
             // A table ends in a 48-byte footer that has no checksum; 200 bytes from the end lies
             // in front of it, among the checksummed blocks.
             FlipByte(FileEndingIn(world / "db", ".ldb"), 200);
             return world;
         },
         "checksum does not match"},
        {"log with a bad checksum",
         [](const fs::path& f) {
             // Without compaction the value remains in the log, and 100 bytes from its end falls
             // within the 5000 value bytes.
             const fs::path world = StockLevelDb(f, false, leveldb::kNoCompression);
             FlipByte(FileEndingIn(world / "db", ".log"), 100);
             return world;
         },
         "checksum does not match"},
        {"Snappy tables",
         [](const fs::path& f) { return StockLevelDb(f, true, leveldb::kSnappyCompression); }, "Snappy"},
    };
}

TEST(HostileWorld, EachIsRefusedWithOneLineAndLeavesNothing) {
    for (const Damage& damage : Damages()) {
        SCOPED_TRACE(damage.name);
        // A new folder for each case, so that no world or creation is carried over to the next.
        test::TempFolder folder;
        const fs::path world = damage.make(folder.Path());
        try {
            ImportFile(world, folder / "creation", {.box = kBox, .picture = {}});
            // Reached only if the import did not throw. An exception of another type passes the
            // catch below and fails the test too.
            ADD_FAILURE() << "imported";
        } catch (const formats::FormatError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(damage.message), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
        EXPECT_FALSE(fs::exists(folder / "creation"));
    }
}

TEST(HostileWorld, ArchivesThatPointOutsideThemselvesAreRefused) {
    test::TempFolder folder;
    const fs::path world = JavaWorld(folder.Path(), Region(ZlibChunk(Chunk(3953, 2, 1)), 2));
    // libzip's own writer refuses such names, so the archives are made by Info-ZIP's zip.
    fs::create_symlink("/etc/passwd", world / "region" / "r.1.0.mca");
    fs::create_directories(folder / "outside");
    // `outside` and `inner` are siblings, so zip run in `inner` finds ../outside/level.dat and
    // stores the name with its "..".
    fs::copy_file(world / "level.dat", folder / "outside" / "level.dat");
    fs::create_directories(folder / "inner");
    const struct Case {
        fs::path archive;
        fs::path runIn;
        std::vector<std::string> what;  // what zip packs
        const char* message;
    } cases[] = {
        {folder / "linked.zip", folder.Path(), {"--symlinks", "-r", "world"}, "symbolic link"},
        {folder / "outside.zip", folder / "inner", {"../outside/level.dat"}, "\"..\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive.filename().string());
        std::vector<std::string> zip = {"zip", "-q", c.archive.string()};
        zip.insert(zip.end(), c.what.begin(), c.what.end());
        // Stops the test if zip fails, since a missing archive would be refused for a different
        // reason than the one under test.
        ASSERT_EQ(test::RunProgram(zip, test::RunOptions().InFolder(c.runIn)).exitCode, 0);
        const fs::path& archive = c.archive;
        try {
            ImportFile(archive, folder / "creation", {.box = kBox, .picture = {}});
            ADD_FAILURE() << "imported";
        } catch (const formats::FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
        EXPECT_FALSE(fs::exists(folder / "creation"));
    }
}

TEST(HostileWorld, BoxesLargerThanACreationOrEmptyAreRefused) {
    test::TempFolder folder;
    // The world itself is sound, so the box alone can cause the refusal.
    const fs::path world = JavaWorld(folder.Path(), Region(ZlibChunk(Chunk(3953, 2, 1)), 2));
    // Corners are inclusive, so 0 to 256 makes 257 blocks. The second box spans 4294967295 blocks,
    // more than a 32-bit int holds, so its size must not wrap into a small one. The third lies in
    // chunk (6, 6), for which the region header has no entry.
    const struct Case {
        WorldBox box;
        const char* message;
    } cases[] = {
        {WorldBox::Between({0, 0, 0}, {256, 10, 10}), "257 blocks along an axis"},
        {WorldBox::Between({-2147483647, 0, 0}, {2147483647, 0, 0}), "blocks along an axis"},
        {WorldBox::Between({100, 0, 100}, {110, 10, 110}), "holds no blocks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box.ToString());
        try {
            ImportFile(world, folder / "creation", {.box = c.box, .picture = {}});
            ADD_FAILURE() << "imported";
        } catch (const formats::FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
        EXPECT_FALSE(fs::exists(folder / "creation"));
    }
}

}  // namespace
}  // namespace importing
