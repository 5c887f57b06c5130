#pragma once
// The persistent key-value settings store: flags and counters of the app (integers) and a few strings,
// kept in one flat JSON object in `settings.json` in the persistent data folder:
//
//   {"AppLaunchCount": 2, "PlaySounds": 0, "LastName": "Castle"}
//
// Open reads the file once; every change is written through at once, atomically, so a crash never
// leaves half a file. A file written by hand is honoured as far as it is a flat object: members that are
// neither whole numbers (32-bit) nor strings, or whose value does not parse (1e400), are skipped with a
// log line, the others kept. Only a regular file of at most a mebibyte is read: a larger one, a FIFO, a
// device, a file that is not a JSON object, or one that cannot be read is reported in the log and the
// store starts from defaults; the next change replaces it. Nothing here ever touches another file of the
// data folder. Main thread only.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::Settings {

inline constexpr const char* kFileName = "settings.json";

// Reads `file` (default: settings.json in engine::Paths::PersistentDataPath()), forgetting what was
// held before. A missing file is an empty store.
void Open(std::optional<std::filesystem::path> file = std::nullopt);
// The file the store reads and writes.
const std::filesystem::path& FilePath();

int GetInt(std::string_view key, int defaultValue = 0);
std::string GetString(std::string_view key, const std::string& defaultValue = "");
bool HasKey(std::string_view key);
void SetInt(std::string_view key, int value);
void SetString(std::string_view key, const std::string& value);
// Adds one to an integer (0 when absent) and returns it; at the largest int it stays there.
int Increment(std::string_view key);
void DeleteKey(std::string_view key);

}  // namespace engine::Settings
