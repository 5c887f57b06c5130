// `cubeharbor import <package.mcharbor> [-o FOLDER]`: unpacks a creation package into a creation folder.
// The package is unpacked into a temporary sibling of the destination, checked to hold a readable
// creation, and only then renamed into place, so a bad package leaves nothing behind (and what a killed
// run left is swept by the next import into the same folder).
#include <sys/stat.h>

#include <filesystem>
#include <iostream>
#include <system_error>

#include "formats/Errors.h"
#include "formats/Scratch.h"
#include "main/CommandRegistry.h"
#include "storage/CreationPackage.h"
#include "storage/Database.h"

namespace {

namespace fs = std::filesystem;

// The permissions a folder made with mkdir would have: 0777 less the umask.
fs::perms UsualFolderPermissions() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<fs::perms>(0777 & ~mask);
}

// Removes the temporary folder unless it was moved into place.
class TemporaryFolder {
  public:
    explicit TemporaryFolder(const fs::path& destination) {
        formats::SweepStaleScratch(destination.parent_path(), kScratchKind);
        path_ = formats::MakeScratchFolder(destination.parent_path(), kScratchKind);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const fs::path& Path() const { return path_; }
    // Moves the folder into place with the permissions of any other new folder of the user's (a scratch
    // folder starts private).
    void MoveTo(const fs::path& destination) {
        std::error_code error;
        fs::permissions(path_, UsualFolderPermissions(), error);
        if (!error) fs::rename(path_, destination, error);
        if (error) {
            const bool taken = fs::exists(destination);
            throw formats::IOError(
                "cannot create " + destination.string() + ": " +
                (taken ? std::string("it already exists and is not empty") : error.message()));
        }
        path_.clear();
    }

  private:
    static constexpr const char* kScratchKind = "import";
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
    if (!Database::LoadBrixmoldFileFromAbsolutePath(unpacked.Path().string()))
        throw formats::FormatError(package.string() + " holds no creation file (" +
                                   Database::kBrixmoldFileName + ")");
    Database::LoadMetaData(unpacked.Path().string(), true);  // a damaged metadata file fails here too
    unpacked.MoveTo(destination);
    std::cout << destination.string() << "\n";
    return 0;
}

const bool registered = cli::RegisterCommand(
    {"import", "import <package.mcharbor> [-o FOLDER]         unpack a creation package into a folder", Run});

}  // namespace
