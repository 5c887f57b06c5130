#include "engine/Settings.h"

#include <climits>
#include <map>
#include <nlohmann/json.hpp>
#include <system_error>
#include <variant>
#include <vector>

#include "engine/JsonMembers.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "formats/Errors.h"
#include "formats/Files.h"

namespace engine::Settings {
namespace {

using Value = std::variant<int, std::string>;

struct Store {
    std::filesystem::path file;
    std::map<std::string, Value, std::less<>> values;
    bool opened = false;
};

Store& S() {
    static Store store;
    return store;
}

void EnsureOpen() {
    if (!S().opened) Open();
}

// A settings file holds a few dozen short members; a larger file is not one of ours.
constexpr size_t kMaxFileSize = size_t{1} << 20;

std::map<std::string, Value, std::less<>> Read(const std::filesystem::path& file) {
    std::map<std::string, Value, std::less<>> values;
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) return values;
    std::vector<uint8_t> bytes;
    try {
        // Regular files only (a link to a device or a FIFO is refused without waiting), and bounded.
        bytes = formats::ReadFile(file, kMaxFileSize);
    } catch (const formats::IOError& e) {
        Log::Warning(std::string("Settings file not read (") + e.what() + "); using defaults");
        return values;
    }
    const std::optional<std::vector<JsonMember>> members =
        ReadJsonMembers(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!members) {
        Log::Warning("Settings file " + file.string() + " is not a JSON object; using defaults");
        return values;
    }
    for (const JsonMember& member : *members) {
        const std::optional<nlohmann::json>& value = member.value;
        if (value && value->is_string()) {
            values[member.key] = value->get<std::string>();
        } else if (value && value->is_number_integer() && value->get<int64_t>() >= INT_MIN &&
                   value->get<int64_t>() <= INT_MAX) {
            values[member.key] = static_cast<int>(value->get<int64_t>());
        } else {
            // Only this member: the others of the file are kept.
            values.erase(member.key);
            Log::Warning("Settings file " + file.string() + ": \"" + member.key +
                         "\" is neither a whole number nor a string; skipped");
        }
    }
    return values;
}

void Write() {
    Store& s = S();
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : s.values) {
        if (const int* number = std::get_if<int>(&value))
            json[key] = *number;
        else
            json[key] = std::get<std::string>(value);
    }
    try {
        std::error_code ignored;
        std::filesystem::create_directories(s.file.parent_path(), ignored);
        // Text that is not UTF-8 is written with replacement characters rather than failing the write.
        // Only ever a regular file: a FIFO or a device under the name is not written into.
        formats::WriteFileAtomically(
            s.file, json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
            {.sync = true, .streams = false});
    } catch (const formats::IOError& e) {
        // The value stays in memory for this run; the next change tries again.
        Log::Warning(std::string("Settings not saved: ") + e.what());
    }
}

// Values of different types are never equal, so replacing the number 5 with the text "5" counts as
// a change and is written.
void Set(std::string_view key, Value value) {
    EnsureOpen();
    auto& values = S().values;
    auto it = values.find(key);
    if (it != values.end() && it->second == value) return;  // unchanged: no write
    values[std::string(key)] = std::move(value);
    Write();
}

}  // namespace

// Opening again replaces the values in memory with those of the file. Without an argument the file
// is kFileName in the persistent data folder.
void Open(std::optional<std::filesystem::path> file) {
    Store& s = S();
    s.file = file ? *file : Paths::PersistentDataPath() / kFileName;
    s.values = Read(s.file);
    s.opened = true;
}

// The reference is to the stored path, so a later Open changes what it shows.
const std::filesystem::path& FilePath() {
    EnsureOpen();
    return S().file;
}

// Nothing is converted: a key that holds the text "7" gives the default here, just as GetString
// gives its default for a number.
int GetInt(std::string_view key, int defaultValue) {
    EnsureOpen();
    auto it = S().values.find(key);
    if (it == S().values.end()) return defaultValue;
    const int* number = std::get_if<int>(&it->second);
    return number ? *number : defaultValue;
}

std::string GetString(std::string_view key, const std::string& defaultValue) {
    EnsureOpen();
    auto it = S().values.find(key);
    if (it == S().values.end()) return defaultValue;
    const std::string* text = std::get_if<std::string>(&it->second);
    return text ? *text : defaultValue;
}

// True for either type, so GetInt may still return its default for a key that exists.
bool HasKey(std::string_view key) {
    EnsureOpen();
    return S().values.count(key) > 0;
}

void SetInt(std::string_view key, int value) {
    Set(key, value);
}
void SetString(std::string_view key, const std::string& value) {
    Set(key, value);
}

int Increment(std::string_view key) {
    const int value = GetInt(key, 0);
    // A counter stays at the largest number rather than wrapping round to a negative one.
    const int next = value == INT_MAX ? value : value + 1;
    SetInt(key, next);
    return next;
}

// Deleting an absent key leaves the file untouched.
void DeleteKey(std::string_view key) {
    EnsureOpen();
    auto it = S().values.find(key);
    if (it == S().values.end()) return;
    S().values.erase(it);
    Write();
}

}  // namespace engine::Settings
