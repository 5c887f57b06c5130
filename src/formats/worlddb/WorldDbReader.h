#pragma once
// A read-only reader of a Bedrock world's LevelDB database ("db/"), written for this app because the
// game's LevelDB compresses its tables with zlib, which stock LevelDB (Debian's libleveldb) cannot read.
// It follows the database the way LevelDB opens it: CURRENT names the MANIFEST, whose edits list the live
// table files by level; the write-ahead logs from the MANIFEST's log number on hold the newest writes. A
// lookup takes the newest write of a key: the logs first, then level-0 tables newest first, then the one
// table of each deeper level whose key range holds the key.
//
// Only the folder's files are read, never written or locked. Anything that is not what LevelDB writes
// (a missing CURRENT, a MANIFEST that does not parse, a table or log that is damaged) is a FormatError
// naming the file, so that a damaged world is refused with one clear line.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/RandomAccess.h"
#include "formats/worlddb/TableReader.h"

namespace formats::worlddb {

// The files of a database folder, by name; a folder on disk, or files in memory (the fuzz target).
class DatabaseFiles {
  public:
    virtual ~DatabaseFiles() = default;
    virtual std::vector<std::string> List() const = 0;
    // Throws FormatError when there is no such file.
    virtual std::unique_ptr<RandomAccess> Open(const std::string& name) const = 0;
};

class FolderFiles final : public DatabaseFiles {
  public:
    explicit FolderFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::vector<std::string> List() const override;
    std::unique_ptr<RandomAccess> Open(const std::string& name) const override;

  private:
    std::filesystem::path folder_;
};

class WorldDbReader {
  public:
    // Which keys of the logs to keep: the logs are read whole when the database opens, and only the
    // writes a reader will look up need to be held.
    using KeyFilter = std::function<bool(std::string_view key)>;

    WorldDbReader(std::unique_ptr<DatabaseFiles> files, KeyFilter keep);
    ~WorldDbReader();

    // The value of the newest write of `key`; none when it was never written or was deleted. A key the
    // filter dropped reads as the tables hold it.
    std::optional<std::string> Get(std::string_view key);

  private:
    struct TableFile {
        uint64_t number = 0;
        std::string smallest, largest;  // internal keys
    };
    TableReader& Table(uint64_t number);
    std::optional<Found> FromTables(std::string_view key);

    std::unique_ptr<DatabaseFiles> files_;
    std::vector<std::vector<TableFile>> levels_;
    std::map<std::string, Found, std::less<>> recent_;  // from the logs
    // The tables opened lately, most recent first: each holds its index block.
    std::list<std::pair<uint64_t, std::unique_ptr<TableReader>>> open_;
};

}  // namespace formats::worlddb
