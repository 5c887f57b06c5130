/*
 * Looks up single keys in a LevelDB folder. The constructor does the one-time work: it follows
 * CURRENT to the MANIFEST, replays the edits into a table list per level, then replays the logs
 * into a map of recent writes. A lookup asks the tables whose range may hold the key, then that
 * map, and the highest sequence number wins, so the order of the search does not change the
 * answer. Table readers are opened on demand and kept in a short list ordered by last use, which
 * lookups reorder.
 */
#include "formats/worlddb/WorldDbReader.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "formats/Errors.h"
#include "formats/worlddb/Decoding.h"
#include "formats/worlddb/LogReader.h"

namespace formats::worlddb {

namespace fs = std::filesystem;

namespace {

constexpr int kLevels = 7;
constexpr size_t kMaxCurrentSize = 4096;
// Each open table keeps its index block in memory, so this bounds what a long run of lookups
// holds.
constexpr size_t kOpenTables = 32;
// More live table files than any world has: a MANIFEST that lists more is not one.
constexpr size_t kMaxTableFiles = size_t{1} << 20;
constexpr const char* kComparator = "leveldb.BytewiseComparator";

// These values are read from the MANIFEST on disk, so they are fixed by the format. A tag without
// a name here, such as 8, ends in ApplyEdit's default case.
enum EditTag : uint32_t {
    kComparatorTag = 1,
    kLogNumber = 2,
    kNextFileNumber = 3,
    kLastSequence = 4,
    kCompactPointer = 5,
    kDeletedFile = 6,
    kNewFile = 7,
    kPrevLogNumber = 9,
};

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "000123.log" -> 123 for files of that suffix.
std::optional<uint64_t> NumberedFile(std::string_view name, std::string_view suffix) {
    if (name.size() <= suffix.size() || name.substr(name.size() - suffix.size()) != suffix)
        return std::nullopt;
    const std::string_view digits = name.substr(0, name.size() - suffix.size());
    // Any nineteen digits fit: 9999999999999999999 is below the uint64_t limit of
    // 18446744073709551615, so stoull cannot overflow.
    if (!AllDigits(digits) || digits.size() > 19) return std::nullopt;
    return std::stoull(std::string(digits));
}

// Pads to six digits as LevelDB does: 123 with ".ldb" gives "000123.ldb", while 1234567 keeps its
// seven digits.
std::string TableName(uint64_t number, std::string_view suffix) {
    std::string digits = std::to_string(number);
    if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
    return digits + std::string(suffix);
}

// Drops the eight bytes of sequence and kind that LevelDB appends to a user key. A shorter key
// would make the length wrap around, so ApplyEdit refuses such keys before they reach a TableFile.
std::string_view UserKey(std::string_view internal) {
    return internal.substr(0, internal.size() - 8);
}

// `why` continues a sentence that starts with the file's name. The messages thrown by ApplyEdit
// and ApplyBatch are worded for this: "MANIFEST-000004 names level 9 of 7".
[[noreturn]] void Damaged(const std::string& file, const std::string& why) {
    throw FormatError("the world's database is damaged: " + file + " " + why);
}

struct Manifest {
    std::optional<uint64_t> logNumber, prevLogNumber;
    std::vector<std::map<uint64_t, std::pair<std::string, std::string>>> levels =
        std::vector<std::map<uint64_t, std::pair<std::string, std::string>>>(kLevels);
    // Entries over all levels together; ApplyEdit keeps it in step with the maps.
    size_t files = 0;
};

// Checks the level before the caller uses it as an index into Manifest::levels, which has kLevels
// entries.
int ReadLevel(Decoder& in) {
    const uint32_t level = in.Varint32("a level");
    if (level >= kLevels)
        throw FormatError("names level " + std::to_string(level) + " of " + std::to_string(kLevels));
    return static_cast<int>(level);
}

// Edits build on each other, so records must be applied in file order. Fields that are not needed
// are still read in full, because only reading moves the decoder on to the next tag.
void ApplyEdit(Manifest& manifest, std::span<const uint8_t> record) {
    Decoder in(record);
    while (!in.Done()) {
        switch (in.Varint32("an edit's tag")) {
            case kComparatorTag:
                // Lookups compare keys byte by byte; under another order the range checks and the
                // binary search would pick the wrong tables.
                if (AsText(in.LengthPrefixed("the comparator's name")) != kComparator)
                    throw FormatError("sorts its keys with a comparator other than LevelDB's bytewise one");
                break;
            case kLogNumber:
                manifest.logNumber = in.Varint64("the log number");
                break;
            case kPrevLogNumber:
                manifest.prevLogNumber = in.Varint64("the previous log number");
                break;
            case kNextFileNumber:
            case kLastSequence:
                in.Varint64("a number");
                break;
            case kCompactPointer:
                ReadLevel(in);
                in.LengthPrefixed("a compaction pointer");
                break;
            case kDeletedFile: {
                const int level = ReadLevel(in);
                // Erasing a table that is not listed changes nothing, so the count drops only when
                // an entry really goes.
                if (manifest.levels[level].erase(in.Varint64("a file number")) > 0) --manifest.files;
                break;
            }
            case kNewFile: {
                const int level = ReadLevel(in);
                const uint64_t number = in.Varint64("a file number");
                in.Varint64("a file size");
                std::string smallest(AsText(in.LengthPrefixed("a file's smallest key")));
                std::string largest(AsText(in.LengthPrefixed("a file's largest key")));
                if (smallest.size() < 8 || largest.size() < 8 || CompareInternalKeys(smallest, largest) > 0)
                    throw FormatError("gives a table a key range that is no range");
                // The result is true only for a new number, so a table listed twice on one level
                // takes the later range and is counted once.
                if (manifest.levels[level]
                        .insert_or_assign(number, std::make_pair(smallest, largest))
                        .second &&
                    ++manifest.files > kMaxTableFiles)
                    throw FormatError("lists more than " + std::to_string(kMaxTableFiles) + " tables");
                break;
            }
            default:
                throw FormatError("holds an edit this reader does not know");
        }
    }
}

// Applies one write batch of a log: its sequence number, its count, then each write.
void ApplyBatch(std::span<const uint8_t> record, const WorldDbReader::KeyFilter& keep,
                std::map<std::string, Found, std::less<>>& recent) {
    Decoder in(record);
    const uint64_t first = in.Fixed64("a batch's sequence number");
    const uint32_t count = in.Fixed32("a batch's count");
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t kind = in.Byte("a write's kind");
        if (kind > 1) throw FormatError("holds a write of unknown kind " + std::to_string(kind));
        const std::string_view key = AsText(in.LengthPrefixed("a write's key"));
        std::optional<std::string_view> value;
        if (kind == 1) value = AsText(in.LengthPrefixed("a write's value"));
        // The filter is asked after the value is read, so that a dropped write still leaves the
        // decoder at the next one.
        if (!keep(key)) continue;
        // Writes are numbered in a row: a batch that starts at 100 with three writes holds 100,
        // 101 and 102. A dropped write uses up its number too.
        const uint64_t sequence = first + i;
        auto it = recent.find(key);
        if (it != recent.end() && it->second.sequence > sequence) continue;
        // A deletion is kept as a Found without a value, since it must hide an older value in the
        // tables.
        Found found{sequence, value ? std::optional<std::string>(std::string(*value)) : std::nullopt};
        if (it == recent.end())
            recent.emplace(std::string(key), std::move(found));
        else
            it->second = std::move(found);
    }
    if (!in.Done()) throw FormatError("holds a batch longer than its " + std::to_string(count) + " writes");
}

}  // namespace

std::vector<std::string> FolderFiles::List() const {
    std::vector<std::string> names;
    std::error_code error;
    // With an error_code a failure ends the loop instead of throwing, and is reported below, so a
    // partial list is never returned.
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    if (error) throw IOError("cannot list the world's database " + folder_.string() + ": " + error.message());
    return names;
}

std::unique_ptr<RandomAccess> FolderFiles::Open(const std::string& name) const {
    std::error_code error;
    if (!fs::is_regular_file(folder_ / name, error))
        throw FormatError("the world's database has no file " + name);
    return std::make_unique<FileAccess>(folder_ / name);
}

WorldDbReader::WorldDbReader(std::unique_ptr<DatabaseFiles> files, KeyFilter keep)
    : files_(std::move(files)) {
    const std::vector<std::string> names = files_->List();
    if (std::find(names.begin(), names.end(), "CURRENT") == names.end())
        throw FormatError(
            "the world's database has no CURRENT file: it is not a LevelDB database, or damaged");
    const std::unique_ptr<RandomAccess> current = files_->Open("CURRENT");
    if (current->Size() > kMaxCurrentSize) Damaged("CURRENT", "is too long to name a MANIFEST");
    std::string manifestName(AsText(current->Read(0, static_cast<size_t>(current->Size()))));
    if (!manifestName.empty() && manifestName.back() == '\n') manifestName.pop_back();
    // The nine characters skipped are "MANIFEST-". The rest must be digits, so a name with a path
    // in it does not pass.
    if (manifestName.rfind("MANIFEST-", 0) != 0 || !AllDigits(manifestName.substr(9)))
        Damaged("CURRENT", "does not name a MANIFEST file");
    if (std::find(names.begin(), names.end(), manifestName) == names.end())
        Damaged("CURRENT", "names " + manifestName + ", which the folder lacks");

    Manifest manifest;
    try {
        ReadLogEntries(*files_->Open(manifestName),
                       [&](std::span<const uint8_t> edit) { ApplyEdit(manifest, edit); });
    } catch (const FormatError& error) {
        Damaged(manifestName, error.what());
    }
    if (!manifest.logNumber) Damaged(manifestName, "names no log file");
    for (const auto& files : manifest.levels) {
        // The new entry counts in the size test below: size 1 means level 0, which stays in order
        // of file number.
        std::vector<TableFile>& level = levels_.emplace_back();
        for (const auto& [number, range] : files) level.push_back({number, range.first, range.second});
        // Deeper levels are sorted by key range for a binary search; level 0's tables may overlap and are
        // all searched.
        if (levels_.size() > 1)
            std::sort(level.begin(), level.end(), [](const TableFile& a, const TableFile& b) {
                return CompareInternalKeys(a.largest, b.largest) < 0;
            });
    }

    std::vector<std::pair<uint64_t, std::string>> logs;
    // With log number 12 and previous log 9, logs 9, 12 and 15 are replayed and 10 is skipped. An
    // absent previous number matches no file.
    for (const std::string& name : names)
        if (const auto number = NumberedFile(name, ".log");
            number && (*number >= *manifest.logNumber || number == manifest.prevLogNumber))
            logs.emplace_back(*number, name);
    std::sort(logs.begin(), logs.end());
    for (const auto& [number, name] : logs) try {
            ReadLogEntries(*files_->Open(name),
                           [&](std::span<const uint8_t> batch) { ApplyBatch(batch, keep, recent_); });
        } catch (const FormatError& error) {
            Damaged(name, error.what());
        }
}

WorldDbReader::~WorldDbReader() = default;

// The reference holds until the table drops off the end of open_, so use it at once and do not
// keep it.
TableReader& WorldDbReader::Table(uint64_t number) {
    for (auto it = open_.begin(); it != open_.end(); ++it)
        if (it->first == number) {
            open_.splice(open_.begin(), open_, it);
            return *open_.front().second;
        }
    std::unique_ptr<RandomAccess> file;
    // Older LevelDB tables end in ".sst". A FormatError from Open means the next suffix is tried,
    // and `file` stays null when both fail.
    for (const char* suffix : {".ldb", ".sst"}) try {
            file = files_->Open(TableName(number, suffix));
            break;
        } catch (const FormatError&) {
        }
    if (!file) Damaged("MANIFEST", "lists table " + TableName(number, ".ldb") + ", which the folder lacks");
    // The reader is built before the list changes, so a table that fails to open leaves open_ as
    // it was.
    open_.emplace_front(number, std::make_unique<TableReader>(std::move(file)));
    if (open_.size() > kOpenTables) open_.pop_back();
    return *open_.front().second;
}

std::optional<Found> WorldDbReader::FromTables(std::string_view key) {
    std::optional<Found> newest;
    const auto consider = [&](const TableFile& file) {
        // The range test avoids opening a table that cannot hold the key.
        if (key < UserKey(file.smallest) || key > UserKey(file.largest)) return;
        std::optional<Found> found = Table(file.number).Get(key);
        if (found && (!newest || found->sequence > newest->sequence)) newest = std::move(found);
    };
    for (const TableFile& file : levels_[0]) consider(file);
    // A deeper level's tables never overlap: the first whose largest key is not before the key is the one
    // that can hold it.
    for (size_t level = 1; level < levels_.size(); ++level) {
        const std::vector<TableFile>& files = levels_[level];
        // For tables a-f, g-m and p-z, key "h" picks g-m. Key "n" picks p-z, which `consider` then
        // turns down because "n" is before "p".
        const auto it = std::partition_point(
            files.begin(), files.end(), [&](const TableFile& file) { return UserKey(file.largest) < key; });
        if (it != files.end()) consider(*it);
    }
    return newest;
}

// The logs do not win by being logs: a table's write stays unless the log's sequence is higher.
// When the winner is a deletion its value is none, so the caller cannot tell it from a key never
// written.
std::optional<std::string> WorldDbReader::Get(std::string_view key) {
    std::optional<Found> newest = FromTables(key);
    if (auto it = recent_.find(key);
        it != recent_.end() && (!newest || it->second.sequence > newest->sequence))
        newest = it->second;
    if (!newest) return std::nullopt;
    return newest->value;
}

}  // namespace formats::worlddb
