// Determinism: the records a small export leaves in the world database, and the encoding of one mixed
// subchunk, hash to pinned values. The LevelDB files themselves carry file numbers and are not compared;
// the records they hold are. A change here is a change of what the game reads: look at it on purpose.
#include <gtest/gtest.h>

#include <leveldb/db.h>

#include <cstdio>
#include <memory>

#include "export/bedrock/LevelDBEditor.h"
#include "formats/worldstore/SubChunkCodec.h"
#include "support/export/BedrockTestSupport.h"

namespace bedrock_test {
namespace {

// FNV-1a, 64 bits.
class Hash {
  public:
    void Add(std::string_view bytes) {
        for (unsigned char c : bytes) value_ = (value_ ^ c) * 0x100000001B3ull;
    }
    void AddSized(std::string_view bytes) {
        Add(std::to_string(bytes.size()) + ":");
        Add(bytes);
    }
    std::string Hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value_));
        return text;
    }

  private:
    uint64_t value_ = 0xCBF29CE484222325ull;
};

class Golden : public ExportTest {};

TEST_F(Golden, RecordsOfASmallExport) {
    std::vector<PositionBlock> blocks;
    for (int i = 0; i < 20; ++i)
        blocks.emplace_back(static_cast<ColorCode>(1 + (i * 37) % 103), i % 5, (i * 7) % 20, (i * 3) % 20);
    LevelDBEditor editor;
    ASSERT_TRUE(editor.ExportToMCPE(std::nullopt, blocks, 20));

    leveldb::DB* raw = nullptr;
    ASSERT_TRUE(leveldb::DB::Open(leveldb::Options(), (WorkingCopy() / "db").string(), &raw).ok());
    std::unique_ptr<leveldb::DB> db(raw);
    std::unique_ptr<leveldb::Iterator> it(db->NewIterator(leveldb::ReadOptions()));
    Hash all, subchunks;
    int records = 0;
    for (it->SeekToFirst(); it->Valid(); it->Next(), ++records) {
        all.AddSized(it->key().ToString());
        all.AddSized(it->value().ToString());
        if (it->key().size() == 10 && it->key()[8] == 47 && it->key()[9] >= 4) {
            subchunks.AddSized(it->key().ToString());
            subchunks.AddSized(it->value().ToString());
        }
    }
    EXPECT_EQ(records, 64 * 12 + 2);  // the template's chunks plus two subchunks above its ground
    EXPECT_EQ(subchunks.Hex(), "180b130a54af19b1");
    EXPECT_EQ(all.Hex(), "5cdbff0a5ec09253");
}

TEST(GoldenSubChunk, EncodingOfAMixedSubchunk) {
    std::vector<uint8_t> record(formats::worldstore::kSubChunkRecordSize, 0);
    record[0] = 4;
    const uint8_t ids[] = {0, 1, 2, 3, 18, 236, 241, 219};
    for (size_t cell = 0; cell < 4096; ++cell) {
        record[1 + cell] = ids[(cell * 13) % 8];
        if (record[1 + cell] >= 236)
            record[4097 + cell / 2] |= static_cast<uint8_t>((cell % 16) << (cell % 2 * 4));
    }
    Hash hash;
    hash.Add(formats::worldstore::EncodeSubChunk(
        formats::worldstore::RecordView(record.data(), record.size()), 5));
    EXPECT_EQ(hash.Hex(), "2801a626b741ca2a");
}

}  // namespace
}  // namespace bedrock_test
