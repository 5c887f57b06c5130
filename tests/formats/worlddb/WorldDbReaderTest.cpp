// The read-only world database reader against the real LevelDBs as judges of what a key holds: a database
// written by stock LevelDB (overwrites and deletions over several compactions into tables of several
// levels, the newest writes still in the log) read key by key as stock LevelDB reads it, and one written by
// the game's LevelDB (leveldb-zlib, zlib-compressed tables) read as leveldb-zlib reads it. And the checksum.
#include <gtest/gtest.h>

#include <leveldb/db.h>
#include <leveldb/write_batch.h>

#include <map>
#include <nlohmann/json.hpp>
#include <random>

#include "formats/Errors.h"
#include "formats/support/FormatsTestSupport.h"
#include "formats/worlddb/Crc32c.h"
#include "formats/worlddb/WorldDbReader.h"

namespace formats::worlddb {
namespace {

namespace fs = std::filesystem;

WorldDbReader Open(const fs::path& folder) {
    return WorldDbReader(std::make_unique<FolderFiles>(folder), [](std::string_view) { return true; });
}

std::string Key(int i) {
    std::string key = "key-" + std::to_string(i % 7) + "-";
    key += std::to_string(i);
    return key;
}

TEST(WorldDbReader, ReadsEveryKeyAsStockLevelDbDoes) {
    test::TempFolder folder;
    leveldb::Options options;
    options.create_if_missing = true;
    options.compression = leveldb::kNoCompression;
    // Small memory tables, flushed often. LevelDB makes its compacted tables up to 1 MiB whatever
    // max_file_size asks, so the values are long enough that the keys never fit in one table: however
    // the background compactions fall, the reader meets several tables.
    options.write_buffer_size = 64 * 1024;
    leveldb::DB* raw = nullptr;
    ASSERT_TRUE(leveldb::DB::Open(options, (folder / "db").string(), &raw).ok());
    std::unique_ptr<leveldb::DB> db(raw);
    std::mt19937 random(3);
    constexpr int kKeys = 4000;
    for (int round = 0; round < 6; ++round) {
        leveldb::WriteBatch batch;
        for (int i = 0; i < kKeys; ++i) {
            const unsigned r = random() % 100;
            if (r < 15)
                batch.Delete(Key(i));
            else if (r < 60)
                batch.Put(Key(i), std::string(1 + random() % 2000, static_cast<char>('a' + round)) + Key(i));
        }
        ASSERT_TRUE(db->Write(leveldb::WriteOptions(), &batch).ok());
        if (round == 2) db->CompactRange(nullptr, nullptr);
    }
    std::map<std::string, std::optional<std::string>> expected;
    for (int i = 0; i < kKeys; ++i) {
        std::string value;
        const leveldb::Status status = db->Get(leveldb::ReadOptions(), Key(i), &value);
        ASSERT_TRUE(status.ok() || status.IsNotFound());
        expected[Key(i)] = status.ok() ? std::optional<std::string>(value) : std::nullopt;
    }
    db.reset();  // closed without flushing: the last writes stay in the log

    size_t tables = 0, logs = 0;
    for (const auto& entry : fs::directory_iterator(folder / "db")) {
        tables += entry.path().extension() == ".ldb";
        logs += entry.path().extension() == ".log" && fs::file_size(entry.path()) > 0;
    }
    EXPECT_GE(tables, 2u);
    EXPECT_GE(logs, 1u);
    WorldDbReader reader = Open(folder / "db");
    size_t present = 0;
    for (const auto& [key, value] : expected) {
        ASSERT_EQ(reader.Get(key), value) << key;
        present += value.has_value();
    }
    EXPECT_GT(present, size_t{kKeys} / 3);
    EXPECT_EQ(reader.Get("never written"), std::nullopt);
}

TEST(WorldDbReader, ReadsTheGamesZlibTablesAsItsLevelDbDoes) {
    ASSERT_TRUE(test::JudgePackageInstalled("leveldb-zlib")) << "run `bash scripts/deps`";
    test::TempFolder folder;
    const test::RunResult written = test::RunProgram(
        {"node", test::JudgeScript("leveldb-sample.mjs").string(), (folder / "db").string(), "3000"});
    ASSERT_EQ(written.exitCode, 0) << written.err;
    const nlohmann::json content = nlohmann::json::parse(written.out);
    const auto bytes = [](const std::string& hex) {
        std::string out;
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        return out;
    };
    WorldDbReader reader = Open(folder / "db");
    ASSERT_GT(content.size(), 1000u);
    for (const auto& [key, value] : content.items())
        ASSERT_EQ(reader.Get(bytes(key)), bytes(value.get<std::string>())) << key;
    // A key the sample deleted or never wrote: the first key's neighbour of another dimension.
    EXPECT_EQ(reader.Get(bytes("0000000000000000ff00")), std::nullopt);
}

TEST(WorldDbReader, Crc32cIsTheCastagnoliChecksum) {
    const std::string check = "123456789";
    EXPECT_EQ(Crc32c({reinterpret_cast<const uint8_t*>(check.data()), check.size()}), 0xE3069283u);
    EXPECT_EQ(Crc32c({}), 0u);
}

}  // namespace
}  // namespace formats::worlddb
