#include "engine/Settings.h"

#include <climits>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <variant>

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

std::map<std::string, Value, std::less<>> Read(const std::filesystem::path& file) {
    std::map<std::string, Value, std::less<>> values;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return values;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        Log::Warning("Settings file " + file.string() + " cannot be read; using defaults");
        return values;
    }
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Warning("Settings file " + file.string() + " is not a JSON object; using defaults");
        return values;
    }
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (value.is_number_integer() && value.get<int64_t>() >= INT_MIN &&
                   value.get<int64_t>() <= INT_MAX) {
            values[key] = static_cast<int>(value.get<int64_t>());
        } else {
            Log::Warning("Settings file " + file.string() + ": \"" + key +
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
        formats::WriteFileAtomically(
            s.file, json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    } catch (const formats::IOError& e) {
        // The value stays in memory for this run; the next change tries again.
        Log::Warning(std::string("Settings not saved: ") + e.what());
    }
}

void Set(std::string_view key, Value value) {
    EnsureOpen();
    auto& values = S().values;
    auto it = values.find(key);
    if (it != values.end() && it->second == value) return;  // unchanged: no write
    values[std::string(key)] = std::move(value);
    Write();
}

}  // namespace

void Open(std::optional<std::filesystem::path> file) {
    Store& s = S();
    s.file = file ? *file : Paths::PersistentDataPath() / kFileName;
    s.values = Read(s.file);
    s.opened = true;
}

const std::filesystem::path& FilePath() {
    EnsureOpen();
    return S().file;
}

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

void DeleteKey(std::string_view key) {
    EnsureOpen();
    auto it = S().values.find(key);
    if (it == S().values.end()) return;
    S().values.erase(it);
    Write();
}

}  // namespace engine::Settings
