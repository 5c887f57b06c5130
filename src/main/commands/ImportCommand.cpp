// `cubeharbor import <package.mcharbor> [-o FOLDER]`: unpacks a creation package into a creation folder.
// The package is unpacked into a temporary sibling of the destination, checked to hold a readable
// creation, and only then renamed into place, so a bad package leaves nothing behind.
#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/CreationFolder.h"
#include "formats/Errors.h"
#include "main/CommandRegistry.h"
#include "storage/CreationPackage.h"
#include "storage/Database.h"

namespace {

namespace fs = std::filesystem;

// Removes the temporary folder unless it was moved into place.
class TemporaryFolder {
  public:
    explicit TemporaryFolder(const fs::path& destination) {
        std::string pattern =
            (destination.parent_path() / ("." + destination.filename().string() + ".import-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            throw formats::IOError("cannot create a folder beside " + destination.string() + ": " +
                                   std::error_code(errno, std::generic_category()).message());
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const fs::path& Path() const { return path_; }
    void MoveTo(const fs::path& destination) {
        std::error_code error;
        fs::rename(path_, destination, error);
        if (error) {
            const bool taken = fs::exists(destination);
            throw formats::IOError(
                "cannot create " + destination.string() + ": " +
                (taken ? std::string("it already exists and is not empty") : error.message()));
        }
        path_.clear();
    }

  private:
    fs::path path_;
};

fs::path DefaultDestination(const fs::path& package) {
    return fs::current_path() / package.stem();
}

int Run(const std::vector<std::string>& args) {
    const cli::Arguments a = cli::ParseArguments(args, {"-o"});
    if (a.positional.size() != 1) throw cli::UsageError("import needs one package file");
    const fs::path package = a.positional[0];
    fs::path destination = a.Has("-o") ? fs::path(a.Get("-o")) : DefaultDestination(package);
    if (destination.empty()) throw cli::UsageError("-o needs a folder");
    destination = fs::absolute(destination).lexically_normal();
    if (!destination.has_filename()) destination = destination.parent_path();
    if (fs::exists(destination) && !fs::is_empty(destination))
        throw formats::IOError(destination.string() + " already exists and is not empty");

    TemporaryFolder unpacked(destination);
    ExporterImporter::DecompressToDirectory(package.string(), unpacked.Path().string());
    // What the editor cannot open (a damaged creation or metadata file, a build size out of range) is
    // no creation to keep.
    if (!fs::exists(Database::GetBrixmoldFilePath(unpacked.Path().string(), true)))
        throw formats::FormatError(package.string() + " holds no creation file (" +
                                   Database::kBrixmoldFileName + ")");
    const app::OpenedCreation check(unpacked.Path());
    unpacked.MoveTo(destination);
    std::cout << destination.string() << "\n";
    return 0;
}

const bool registered = cli::RegisterCommand(
    {"import", "import <package.mcharbor> [-o FOLDER]         unpack a creation package into a folder", Run});

}  // namespace
