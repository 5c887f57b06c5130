// The native world store through its C functions: records round-trip through the game's paletted
// layout, the chunk records appear, the session is written in one go, and stored values are treated as
// the outside data they are.
#include <gtest/gtest.h>

#include <leveldb/db.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <random>

#include "formats/Errors.h"
#include "formats/nbt/Reader.h"
#include "formats/nbt/Writer.h"
#include "formats/worldstore/ChunkKeys.h"
#include "formats/worldstore/LegacyBlockStates.h"
#include "formats/worldstore/SubChunkCodec.h"
#include "formats/worldstore/WorldDatabase.h"
#include "formats/worldstore/WorldStore.h"
#include "support/export/BedrockTestSupport.h"

namespace bedrock_test {
namespace {

namespace fs = std::filesystem;
namespace ws = formats::worldstore;

using Record = std::vector<uint8_t>;

// Zero ids and zero data mean air in each cell (AirEntry looks up the same 0, 0 pair), so the
// version byte is all that has to be set for the record to be usable.
Record EmptyRecord() {
    Record record(ws::kSubChunkRecordSize, 0);
    record[0] = ws::kRecordVersion;
    return record;
}

// An id takes a whole byte, data half a byte: an even cell uses the low half of its pair and an
// odd cell the high half. Cell 5 with data 4 goes to data byte 2 and turns 0x00 into 0x40. The
// neighbour's half is masked and kept, so cells can be set in any order; data must stay below 16
// to fit.
void SetCell(Record& record, size_t cell, uint8_t id, uint8_t data) {
    record[ws::kRecordIdsOffset + cell] = id;
    uint8_t& pair = record[ws::kRecordDataOffset + cell / 2];
    pair = cell % 2 ? static_cast<uint8_t>((pair & 0x0F) | data << 4)
                    : static_cast<uint8_t>((pair & 0xF0) | data);
}

// A record using the first `kinds` table states, spread over the cells at random.
Record RecordOfKinds(size_t kinds, uint32_t seed) {
    // A fixed seed makes the record repeatable: a later call with the same two arguments gives an
    // equal record, which lets a test compare against a fresh one instead of keeping a copy.
    std::mt19937 random(seed);
    Record record = EmptyRecord();
    for (size_t cell = 0; cell < ws::kSubChunkCells; ++cell) {
        // The first `kinds` cells take one state each, so every kind is sure to occur and the
        // palette size is exact; random picks alone could miss some. `kinds` must be at least 1,
        // because of the modulo, and at most the table's size.
        const ws::BlockState& state = ws::BlockStateAt(cell < kinds ? cell : random() % kinds);
        SetCell(record, cell, state.id, state.data);
    }
    return record;
}

// Each test gets its own folder and talks to the store through the C functions, which know a world
// only by its path. TearDown runs before folder_ is destroyed, so the store has let go of the
// world by then.
class WorldStore : public ::testing::Test {
  protected:
    void TearDown() override { leveldb_discard_world(Db().c_str()); }
    std::string Db() const { return (folder_ / "db").string(); }
    bool Fill(int32_t x, int32_t z, int32_t index, const Record& record) {
        return leveldb_fill_chunk(Db().c_str(), x, z, index, record.data());
    }
    std::optional<Record> Get(int32_t x, int32_t z, int32_t index) {
        // The 0xEE filling makes bytes that the store failed to write stand out when the result is
        // compared with the expected record.
        Record buffer(ws::kSubChunkRecordSize, 0xEE);
        if (!leveldb_get_chunk(Db().c_str(), x, z, index, buffer.data())) return std::nullopt;
        return buffer;
    }
    // Everything stored, read with stock LevelDB after the store has closed the world.
    std::map<std::string, std::string> Stored() {
        // LevelDB lets one holder at a time open a database, so the store has to close its session
        // first; closing is also what brings the pending records to disk.
        EXPECT_TRUE(leveldb_close_world(Db().c_str())) << ws::LastError();
        std::map<std::string, std::string> all;
        leveldb::DB* raw = nullptr;
        // Default options do not create a missing database, so a world that was never written
        // fails the open here and gives an empty map.
        leveldb::Options options;
        const leveldb::Status opened = leveldb::DB::Open(options, Db(), &raw);
        EXPECT_TRUE(opened.ok()) << opened.ToString();
        std::unique_ptr<leveldb::DB> db(raw);
        if (!db) return all;
        // The iterator is declared after the database and so is destroyed before it, the order
        // LevelDB requires.
        std::unique_ptr<leveldb::Iterator> it(db->NewIterator(leveldb::ReadOptions()));
        for (it->SeekToFirst(); it->Valid(); it->Next()) all[it->key().ToString()] = it->value().ToString();
        return all;
    }
    // A value placed under a subchunk key as if another program had written it.
    void PlantValue(int32_t x, int32_t z, int8_t index, std::string value) {
        leveldb_discard_world(Db().c_str());  // the store's session holds the folder's lock
        ws::WorldDatabase db(Db(), true);
        // The value goes in unchecked, which is how malformed bytes get under a valid key. The
        // database object is local, so it is gone before the test's next call into the store.
        db.Put(ws::SubChunkKey(x, z, index), std::move(value));
        db.Commit();
    }

    TempFolder folder_;
};

TEST_F(WorldStore, RecordsRoundTripAtEveryPaletteWidth) {
    // 1, 2, 3, 9, 17, 33 and all states: bit widths 1, 1, 2, 4, 5, 6 and 8.
    const size_t all = ws::BlockStateCount();
    for (size_t kinds : {size_t{1}, size_t{2}, size_t{3}, size_t{9}, size_t{17}, size_t{33}, all}) {
        // Each round overwrites the same subchunk, so a value left over from the round before
        // would fail the comparison. The read comes without a close in between and is answered
        // within the session.
        const Record record = RecordOfKinds(kinds, static_cast<uint32_t>(kinds));
        ASSERT_TRUE(Fill(1, 2, 5, record)) << ws::LastError();
        const std::optional<Record> back = Get(1, 2, 5);
        ASSERT_TRUE(back) << kinds;
        EXPECT_EQ(*back, record) << kinds << " kinds";
    }
}

// The width is the smallest allowed one that can number the kinds: 5 kinds need 3 bits, 33 need 6.
// Two cases break the plain rule: a single kind still takes 1 bit, and 65 kinds, which 7 bits
// could number, take 8 because 7 is not an allowed width.
TEST_F(WorldStore, ValuesUseTheNarrowestWidthAndNeverZero) {
    for (auto [kinds, bits] :
         std::vector<std::pair<size_t, int>>{{1, 1}, {2, 1}, {3, 2}, {5, 3}, {9, 4}, {33, 6}, {65, 8}}) {
        // The temporary record lives until the end of this full expression, so the view's pointer
        // stays valid while the encoder runs. Keeping the view in a variable would leave it
        // dangling.
        const std::string value =
            ws::EncodeSubChunk(ws::RecordView(RecordOfKinds(kinds, 1).data(), ws::kSubChunkRecordSize), 3);
        ASSERT_GE(value.size(), 4u);
        EXPECT_EQ(value[0], 9);
        EXPECT_EQ(value[1], 1);
        EXPECT_EQ(value[2], 3);
        // The width sits above the lowest bit, which is clear when the palette holds full states:
        // 4 bits give the byte 8. The "network ids" case below sets that bit.
        EXPECT_EQ(static_cast<uint8_t>(value[3]), bits << 1) << kinds << " kinds";
    }
}

TEST_F(WorldStore, DataWithoutAStateOfItsOwnReadsAsTheIdsFirstState) {
    Record record = EmptyRecord();
    SetCell(record, 0, 213, 1);  // magma with data 1 (the palette's MagmaBlock)
    SetCell(record, 1, 89, 1);   // glowstone with data 1
    ASSERT_TRUE(Fill(0, 0, 0, record));
    const Record back = *Get(0, 0, 0);
    EXPECT_EQ(back[ws::kRecordIdsOffset], 213);
    EXPECT_EQ(back[ws::kRecordIdsOffset + 1], 89);
    // Cells 0 and 1 share this byte, so one check shows that both lost their data 1.
    EXPECT_EQ(back[ws::kRecordDataOffset], 0);
}

TEST_F(WorldStore, LeavesAreStoredPersistent) {
    Record record = EmptyRecord();
    SetCell(record, 0, 18, 2);   // birch leaves
    SetCell(record, 1, 161, 1);  // dark oak leaves
    ASSERT_TRUE(Fill(0, 0, 4, record));
    // Two leaf states and the air around them make three kinds, hence bit width 2: 4096 cells at
    // 16 per word are 256 words, and the first entry starts at 4 + 1024 + 4 = 1032.
    const std::string value = Stored().at(ws::SubChunkKey(0, 0, 4));
    int leaves = 0;
    // The palette entries follow the header, one word (bit width 2) run and the palette size.
    size_t offset = 4 + 4 * 256 + 4;
    // Entries follow one another with no length in front, so the size each read reports is the
    // only way to the next. Their order is not assumed: air is skipped by its name.
    for (int entry = 0; entry < 3; ++entry) {
        const auto bytes =
            std::span(reinterpret_cast<const uint8_t*>(value.data()) + offset, value.size() - offset);
        formats::nbt::PrefixRead read = formats::nbt::ReadPrefix(
            bytes, {.format = formats::nbt::kBedrockEdition, .allowTrailingBytes = true});
        offset += read.size;
        const auto& root = read.document.root;
        EXPECT_EQ(root.Get<formats::nbt::Int>("version"), ws::kLegacyBlockStateVersion);
        if (root.Get<formats::nbt::String>("name").find("leaves") == std::string::npos) continue;
        ++leaves;
        EXPECT_EQ(root.Get<formats::nbt::Compound>("states").Get<formats::nbt::Byte>("persistent_bit"), 1);
    }
    EXPECT_EQ(leaves, 2);
    // Ending exactly at the value's end shows that nothing follows the third entry.
    EXPECT_EQ(offset, value.size());
}

TEST_F(WorldStore, AChunksFirstSubchunkBringsTheChunkRecords) {
    ASSERT_TRUE(Fill(-2, 8, 4, RecordOfKinds(2, 1)));
    // A second subchunk of the same chunk adds only its own record; the three chunk records are
    // not repeated, so the count is 5.
    ASSERT_TRUE(Fill(-2, 8, 5, RecordOfKinds(2, 2)));
    const auto stored = Stored();
    EXPECT_EQ(stored.size(), 5u);  // Version, FinalizedState, Data3D and two subchunks
    EXPECT_EQ(stored.at(ws::ChunkKey(-2, 8, ws::ChunkTag::Version)), std::string(1, '\x28'));
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    EXPECT_EQ(stored.at(ws::ChunkKey(-2, 8, ws::ChunkTag::FinalizedState)),
              std::string("\x02\x00\x00\x00", 4));
    const std::string data3d = stored.at(ws::ChunkKey(-2, 8, ws::ChunkTag::Data3D));
    ASSERT_EQ(data3d.size(), 512u + 24 * 5);
    // Looks at the first of the 24 five-byte groups that follow the leading 512 bytes.
    EXPECT_EQ(data3d.substr(512, 5), std::string("\x00\x01\x00\x00\x00", 5));
    // The key: x, z (int32 little-endian), tag 47, index.
    EXPECT_EQ(ws::SubChunkKey(-2, 8, 4), std::string("\xFE\xFF\xFF\xFF\x08\x00\x00\x00\x2F\x04", 10));
}

TEST_F(WorldStore, CloseWritesOneCompactedWorldAndDiscardForgets) {
    ASSERT_TRUE(Fill(0, 0, 0, RecordOfKinds(3, 1)));
    EXPECT_TRUE(Get(0, 0, 0));  // a session reads its own writes
    leveldb_discard_world(Db().c_str());
    // Nothing had reached the disk, so dropping the session leaves no trace of the record.
    EXPECT_FALSE(Get(0, 0, 0));
    ASSERT_TRUE(Fill(0, 0, 0, RecordOfKinds(3, 1)));
    ASSERT_TRUE(leveldb_close_world(Db().c_str()));
    // LevelDB keeps fresh writes in a log file until they are compacted into .ldb tables, so
    // finding one such file shows that the close compacted. LOG is the library's own message file.
    bool table = false;
    for (const auto& entry : fs::directory_iterator(Db())) {
        table |= entry.path().extension() == ".ldb";
        EXPECT_NE(entry.path().filename(), "LOG");
    }
    EXPECT_TRUE(table) << "the records were not compacted into a table";
    // This read has to come from disk, since the close ended the session that wrote the record.
    EXPECT_EQ(*Get(0, 0, 0), RecordOfKinds(3, 1));
    EXPECT_TRUE(leveldb_close_world(Db().c_str()));  // nothing pending
}

TEST_F(WorldStore, RefusesWhatItCannotStore) {
    Record unknown = EmptyRecord();
    SetCell(unknown, 7, 250, 0);
    EXPECT_FALSE(Fill(0, 0, 0, unknown));
    // The message has to name the offending id, so that the caller can tell which block was
    // refused.
    EXPECT_NE(ws::LastError().find("250"), std::string::npos);
    // The record itself is valid here, so the index alone causes the refusal, once above the range
    // and once below it.
    EXPECT_FALSE(Fill(0, 0, 20, EmptyRecord()));
    EXPECT_FALSE(Fill(0, 0, -5, EmptyRecord()));
    EXPECT_FALSE(leveldb_fill_chunk(Db().c_str(), 0, 0, 0, nullptr));
    EXPECT_FALSE(leveldb_fill_chunk(nullptr, 0, 0, 0, EmptyRecord().data()));
    EXPECT_FALSE(leveldb_get_chunk(Db().c_str(), 0, 0, 0, nullptr));
    // Checked last so that it covers all the refusals above: input must be validated before a
    // folder or database is created.
    EXPECT_FALSE(fs::exists(Db()));  // the refused records made no world at all
}

TEST_F(WorldStore, ReadingAMissingWorldCreatesNothing) {
    EXPECT_FALSE(Get(0, 0, 0));
    EXPECT_FALSE(fs::exists(Db()));
}

// Writes the lowest byte first, as the format does: U32(1) is 01 00 00 00, and U32(0xFFFFFFFF) is
// four FF bytes, which read as -1 when taken as signed.
std::string U32(uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
    return s;
}

// Palette entries are kept ready encoded, so these bytes can be appended to a value as they are.
// The lookup is used without a check and relies on air being in the table.
std::string AirEntry() {
    const auto& entry = ws::FindBlockState(0, 0)->paletteEntry;
    return std::string(entry.begin(), entry.end());
}

// The description serves both as the failure message and, with its spaces replaced, as the test's
// name, so it must be unique within the suite.
struct Malformed {
    const char* what;
    std::string value;
};

class MalformedValue : public WorldStore, public ::testing::WithParamInterface<Malformed> {};

TEST_P(MalformedValue, ReadsAsMissing) {
    PlantValue(3, 3, 6, GetParam().value);
    EXPECT_FALSE(Get(3, 3, 6)) << GetParam().what;
    // Calling the decoder directly shows why the read above failed: the bytes were rejected with a
    // FormatError, not merely absent from the world.
    EXPECT_THROW(
        ws::DecodeSubChunk(GetParam().value, ws::RecordBuffer(EmptyRecord().data(), ws::kSubChunkRecordSize)),
        formats::FormatError);
}

// Version 9, one storage, index 6, matching the key used in ReadsAsMissing. The width byte is left
// off for each case to add.
const std::string kHeader9 = std::string("\x09\x01\x06", 3);
// 4096 one-bit cells fill 128 words; being zero, they all point at palette entry 0.
const std::string kOneBitWords = std::string(4 * 128, '\0');

// Each case breaks one thing in an otherwise plausible value. The byte after the header is the
// width doubled, plus the low bit for network ids: 0x02 is width 1 with states, 0x03 the same
// width with ids, 0x0E width 7. The short legacy value has 6144 bytes, one fewer than 1 + 4096 +
// 2048, and words of FF ask for entry 1 of a palette that holds only entry 0.
INSTANTIATE_TEST_SUITE_P(
    OutsideData, MalformedValue,
    ::testing::Values(
        Malformed{"empty", ""}, Malformed{"unknown version", std::string("\x0A\x01\x06", 3)},
        Malformed{"legacy too short", std::string(6144, '\x02')},
        Malformed{"network ids", kHeader9 + "\x03" + kOneBitWords + U32(1) + AirEntry()},
        Malformed{"bit width 7", kHeader9 + "\x0E" + std::string(4 * 586, '\0') + U32(1) + AirEntry()},
        Malformed{"words cut short", kHeader9 + "\x02" + std::string(100, '\0')},
        Malformed{"palette size 0", kHeader9 + "\x02" + kOneBitWords + U32(0)},
        Malformed{"palette size huge", kHeader9 + "\x02" + kOneBitWords + U32(0x7FFFFFFF) + AirEntry()},
        Malformed{"palette size negative", kHeader9 + "\x02" + kOneBitWords + U32(0xFFFFFFFF) + AirEntry()},
        Malformed{"fewer entries than the size", kHeader9 + "\x02" + kOneBitWords + U32(2) + AirEntry()},
        Malformed{"index beyond the palette",
                  kHeader9 + "\x02" + std::string(4 * 128, '\xFF') + U32(1) + AirEntry()},
        Malformed{"entry not NBT", kHeader9 + "\x02" + kOneBitWords + U32(1) + "\x0A\x00"},
        Malformed{"entry without a name",
                  kHeader9 + "\x02" + kOneBitWords + U32(1) + std::string("\x0A\x00\x00\x00", 4)}),
    [](const auto& info) {
        std::string name = info.param.what;
        // GoogleTest accepts only letters, digits and underscores in a test name: "bit width 7"
        // becomes "bit_width_7".
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(WorldStore, ReadsTheOlderLayoutsTheGameWrote) {
    // Legacy layout: version, ids, data (light optional).
    std::string legacy(1 + 4096 + 2048, '\0');
    legacy[0] = 2;
    legacy[1 + 5] = 5;            // planks
    legacy[1 + 4096 + 2] = 0x40;  // cell 5: data 4 (acacia)
    PlantValue(0, 0, 1, legacy);
    ASSERT_TRUE(Get(0, 0, 1)) << ws::LastError();
    const Record fromLegacy = *Get(0, 0, 1);
    EXPECT_EQ(fromLegacy[ws::kRecordIdsOffset + 5], 5);
    EXPECT_EQ(fromLegacy[ws::kRecordDataOffset + 2], 0x40);
    // Version 8 (no index byte) with bit width 0 and a waterlogging storage after the first.
    const auto& stone = ws::FindBlockState(1, 0)->paletteEntry;
    // At width 0 no words are stored: the palette size follows directly, and every cell uses the
    // single entry. The second storage holds air, so ids of 1 throughout show that only the first
    // storage decides the block.
    const std::string v8 = std::string("\x08\x02\x00", 3) + U32(1) + std::string(stone.begin(), stone.end()) +
                           std::string(1, '\0') + U32(1) + AirEntry();
    PlantValue(0, 0, 2, v8);
    ASSERT_TRUE(Get(0, 0, 2)) << ws::LastError();
    const Record fromV8 = *Get(0, 0, 2);
    EXPECT_TRUE(std::all_of(fromV8.begin() + 1, fromV8.begin() + 4097, [](uint8_t id) { return id == 1; }));
    // An unknown state reads as air rather than failing the subchunk.
    formats::nbt::Document unknown;
    unknown.root.Set("name", formats::nbt::Tag("minecraft:copper_block"));
    unknown.root.Set("states", formats::nbt::Tag(formats::nbt::Compound()));
    unknown.root.Set("version", formats::nbt::Tag(formats::nbt::Int{18100737}));
    const auto bytes = formats::nbt::Write(unknown, formats::nbt::kBedrockEdition);
    // The header's index byte says 6 while the key says 3; the value is still expected to read, so
    // the key decides the position.
    PlantValue(0, 0, 3, kHeader9 + std::string(1, '\0') + U32(1) + std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(Get(0, 0, 3)) << ws::LastError();
    const Record fromUnknown = *Get(0, 0, 3);
    // Starts after the version byte and runs over ids and data alike, since air needs both to be
    // zero.
    EXPECT_TRUE(std::all_of(fromUnknown.begin() + 1, fromUnknown.end(), [](uint8_t b) { return b == 0; }));
}

}  // namespace
}  // namespace bedrock_test
