#include "formats/worldstore/WorldDatabase.h"

#include <leveldb/db.h>
#include <leveldb/env.h>
#include <leveldb/options.h>
#include <leveldb/write_batch.h>

#include "formats/Errors.h"
#include "formats/worldstore/WorldStoreEnv.h"

namespace formats::worldstore {

namespace {

// LevelDB writes a LOG file of timestamps unless given a logger; a world needs none.
class SilentLogger : public leveldb::Logger {
  public:
    void Logv(const char*, va_list) override {}
};

}  // namespace

WorldDatabase::WorldDatabase(const std::filesystem::path& folder, bool createIfMissing)
    : logger_(std::make_unique<SilentLogger>()) {
    leveldb::Options options;
    options.create_if_missing = createIfMissing;
    options.compression = leveldb::kNoCompression;
    options.info_log = logger_.get();
    options.env = WorldStoreEnv();
    leveldb::DB* db = nullptr;
    const leveldb::Status status = leveldb::DB::Open(options, folder.string(), &db);
    if (!status.ok())
        throw IOError("cannot open the world database \"" + folder.string() + "\": " + status.ToString());
    db_.reset(db);
}

WorldDatabase::~WorldDatabase() = default;

std::optional<std::string> WorldDatabase::Get(std::string_view key) const {
    if (auto it = pending_.find(key); it != pending_.end()) return it->second;
    std::string value;
    const leveldb::Status status =
        db_->Get(leveldb::ReadOptions(), leveldb::Slice(key.data(), key.size()), &value);
    if (status.IsNotFound()) return std::nullopt;
    if (!status.ok()) throw IOError("cannot read the world database: " + status.ToString());
    return value;
}

void WorldDatabase::Put(std::string key, std::string value) {
    pending_.insert_or_assign(std::move(key), std::move(value));
}

void WorldDatabase::Commit() {
    if (!pending_.empty()) {
        leveldb::WriteBatch batch;
        for (const auto& [key, value] : pending_) batch.Put(key, value);
        // Not synced: the compaction below writes the records into a table file and syncs that and the
        // manifest, which is what the world keeps.
        const leveldb::Status status = db_->Write(leveldb::WriteOptions(), &batch);
        if (!status.ok()) throw IOError("cannot write the world database: " + status.ToString());
        pending_.clear();
    }
    db_->CompactRange(nullptr, nullptr);
    // CompactRange reports nothing; a failed compaction leaves a background error that the next write
    // returns, so an empty write asks for it.
    leveldb::WriteBatch empty;
    const leveldb::Status status = db_->Write(leveldb::WriteOptions(), &empty);
    if (!status.ok()) throw IOError("cannot compact the world database: " + status.ToString());
}

}  // namespace formats::worldstore
