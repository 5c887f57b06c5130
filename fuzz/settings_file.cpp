// libFuzzer target for the settings store's file (settings.json): any input must be read as far as it
// is a flat object of whole numbers and strings (a member whose value does not parse costs that member
// only), or be reported and replaced by defaults; never a crash. A text the JSON parser takes whole must
// give exactly its usable members. Whatever was read, the next change writes the file again, and that
// file reads back as the same store.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace {

namespace Settings = engine::Settings;
using json = nlohmann::json;

std::filesystem::path file;
constexpr std::string_view kChange =
    "\x01"
    "fuzz change";

// What the store should hold: the members of a flat object that are strings or 32-bit whole numbers.
std::map<std::string, json> Expected(std::string_view text) {
    std::map<std::string, json> members;
    const json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return members;
    for (const auto& [key, value] : parsed.items())
        if (value.is_string() || (value.is_number_integer() && value.get<int64_t>() >= INT32_MIN &&
                                  value.get<int64_t>() <= INT32_MAX))
            members[key] = value;
    return members;
}

// The store holds exactly `members` (besides keys it was never asked about).
void CheckHolds(const std::map<std::string, json>& members) {
    for (const auto& [key, value] : members) {
        if (!Settings::HasKey(key)) std::abort();
        if (value.is_string() ? Settings::GetString(key, "\x02") != value.get<std::string>()
                              : Settings::GetInt(key, 0) != value.get<int>() ||
                                    Settings::GetInt(key, 1) != value.get<int>())
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    file = fuzz::MakeScratchFolder("fuzz_settings_file") / Settings::kFileName;
    engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::WriteFile(file, data, size);
    Settings::Open(file);
    const json parsed = json::parse(text, nullptr, false);
    const bool whole = !parsed.is_discarded() && parsed.is_object();
    auto members = Expected(text);
    CheckHolds(members);
    if (Settings::HasKey(std::string(kChange))) return 0;

    // A change writes the whole store, replacing whatever the file was.
    Settings::SetInt(kChange, 7);
    members[std::string(kChange)] = 7;
    std::ifstream in(file, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), {}};
    const json rewritten = json::parse(written, nullptr, false);
    if (!rewritten.is_object() || (whole && rewritten.size() != members.size())) std::abort();
    if (rewritten.value(std::string(kChange), json()) != 7) std::abort();
    Settings::Open(file);
    std::map<std::string, json> back;
    for (const auto& [key, value] : rewritten.items()) back[key] = value;
    CheckHolds(back);
    return 0;
}
