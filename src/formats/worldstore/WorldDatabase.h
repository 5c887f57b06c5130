#pragma once
// One world's LevelDB database, opened the way the game can read it: blocks stored without compression
// (stock LevelDB would use Snappy, which the game lacks) and no informational log file. Writes collect
// in memory and reach the database together in one write batch at Commit, which then compacts
// everything into table files: stock LevelDB does not flush its memory table on close, and a world
// whose records sit only in the write-ahead log depends on the reader replaying it.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace leveldb {
class DB;
class Logger;
}  // namespace leveldb

namespace formats::worldstore {

class WorldDatabase {
  public:
    // Throws IOError when the database cannot be opened (missing and !createIfMissing, locked, corrupt).
    WorldDatabase(const std::filesystem::path& folder, bool createIfMissing);
    ~WorldDatabase();  // closes without writing what was not committed
    WorldDatabase(const WorldDatabase&) = delete;
    WorldDatabase& operator=(const WorldDatabase&) = delete;

    // A pending write wins over the database. Throws IOError on a read failure.
    std::optional<std::string> Get(std::string_view key) const;
    void Put(std::string key, std::string value);
    size_t PendingCount() const { return pending_.size(); }

    // Writes every pending record in one batch, then compacts the whole key range. Throws IOError; the
    // pending records are kept on failure.
    void Commit();

  private:
    std::unique_ptr<leveldb::Logger> logger_;
    std::unique_ptr<leveldb::DB> db_;
    std::map<std::string, std::string, std::less<>> pending_;
};

}  // namespace formats::worldstore
