// libFuzzer target for the string table (lang.xml, read from a file): any input must read, in English
// and in Swedish, into a table whose every key gives its string, or be refused with the table left
// empty; a reading never keeps strings of the one before it, and a missing key gives "".
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "FuzzSupport.h"
#include "app/localisation/Language.h"
#include "engine/Log.h"

namespace {

std::filesystem::path table;
bool refused = false;  // the last reading logged that it read no table at all

using Strings = std::unordered_map<std::string, std::string>;

// The lines of a refusal, told by their whole shape: the other lines quote keys, which may hold any text.
bool IsRefusal(std::string_view line) {
    if (line.starts_with("The string table cannot be read: ")) return true;
    const std::string head = "The string table " + table.string() + " ";
    if (!line.starts_with(head)) return false;
    line.remove_prefix(head.size());
    if (line == "has no English strings" || line == "has no Swedish strings") return true;
    if (!line.starts_with("line ")) return false;
    line.remove_prefix(5);
    const size_t digits = line.find_first_not_of("0123456789");
    return digits > 0 && digits != line.npos && line.substr(digits).starts_with(" is not XML: ");
}

// Reads the table in `language`, checking what it gives.
Strings Read(Language& language, const char* name) {
    refused = false;
    language.SetLanguage(table.string(), name);
    if (refused && !language.Strings().empty()) std::abort();
    for (const auto& [key, text] : language.Strings())
        if (language.GetString(key) != text) std::abort();
    if (!language.Strings().count("\x01missing") && !language.GetString("\x01missing").empty()) std::abort();
    return language.Strings();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    table = fuzz::MakeScratchFolder("fuzz_lang_table") / Language::kFileName;
    // The lines of a refusal tell it apart from a table cut short; nothing reaches standard error.
    engine::Log::SetSink([](engine::Log::Level, std::string_view line) {
        if (IsRefusal(line)) refused = true;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFile(table, data, size);
    Language language;
    const Strings english = Read(language, Language::kEnglish);
    Read(language, Language::kSwedish);
    // Swedish read in between leaves nothing behind; any other language reads English.
    if (Read(language, Language::kEnglish) != english) std::abort();
    if (Read(language, "German") != english) std::abort();
    return 0;
}
