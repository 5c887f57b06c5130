// Files that another app hands over (iOS puts them into the data folder's "Inbox").
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "storage/CreationPackage.h"
#include "storage/Database.h"

namespace Database {

namespace fs = std::filesystem;

std::optional<std::string> CheckInboxIOS() {
    const fs::path inbox = engine::Paths::PersistentDataPath() / "Inbox";
    std::error_code error;
    if (!fs::is_directory(inbox, error)) return std::nullopt;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(inbox, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error)) files.push_back(it->path());
    if (files.empty()) return std::nullopt;
    std::sort(files.begin(), files.end());

    std::optional<std::string> unpacked =
        ExporterImporter::CompressionHandler(files.front().string(), false, files.front().stem().string());
    // Whether or not it unpacked, a handed-over file is offered once.
    for (const fs::path& file : files) {
        fs::remove(file, error);
        if (error) engine::Log::Error("cannot delete inbox file " + file.string() + ": " + error.message());
    }
    return unpacked;
}

}  // namespace Database
