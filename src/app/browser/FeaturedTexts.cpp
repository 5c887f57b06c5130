/*
 * Puts the string table's names and descriptions into the featured creations' metadata on disk.
 * Keys are composed from the folder name, looked up, and where a text is found the folder's
 * metadata is loaded, changed and saved again. Folders are handled one by one, so a failure in one
 * does not stop the rest.
 */
#include "app/browser/FeaturedTexts.h"

#include <exception>
#include <optional>

#include "app/localisation/Language.h"
#include "engine/Log.h"
#include "storage/Database.h"

namespace app {
namespace {

// The table's string, or nothing (without the missing key's log line: a table may leave one out).
std::optional<std::string> Lookup(const Language& language, const std::string& key) {
    const auto it = language.Strings().find(key);
    // An empty entry counts as missing, so it cannot blank out a creation's own name.
    if (it == language.Strings().end() || it->second.empty()) return std::nullopt;
    return it->second;
}

}  // namespace

std::string FeaturedNameKey(const std::string& folderName) {
    return "featured_" + folderName + "_name";
}

std::string FeaturedAboutKey(const std::string& folderName) {
    return "featured_" + folderName + "_about";
}

void LocalizeFeaturedCopies(const std::vector<std::string>& folderNames, const Language& language) {
    for (const std::string& id : folderNames) {
        const std::optional<std::string> name = Lookup(language, FeaturedNameKey(id));
        const std::optional<std::string> about = Lookup(language, FeaturedAboutKey(id));
        // With neither text found, the metadata is not even loaded.
        if (!name && !about) continue;
        const std::string folder = Database::GetAbsolutePathFromFeaturedStorageID(id);
        try {
            // Metadata that yields no value is replaced by a default one, so the found texts are
            // still saved.
            Database::MetaData metaData = Database::LoadMetaData(folder, true).value_or(Database::MetaData{});
            if (name) metaData.name = name;
            if (about) metaData.description = about;
            Database::SaveMetaDataToAbsolutePath(folder, metaData);
        } catch (const std::exception& e) {
            engine::Log::Warning("The featured creation \"" + id + "\" keeps its own name: " + e.what());
        }
    }
}

}  // namespace app
