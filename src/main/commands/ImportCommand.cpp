// `cubeharbor import <package.mcharbor> [-o FOLDER]`: unpacks a creation package into a creation folder.
// The package is unpacked into a temporary sibling of the destination, checked to hold a readable
// creation, and only then renamed into place, so a bad package leaves nothing behind (and what a killed
// run left is swept by the next import into the same folder).
#include <filesystem>
#include <iostream>

#include "formats/Errors.h"
#include "formats/Scratch.h"
#include "main/CommandRegistry.h"
#include "storage/CreationPackage.h"
#include "storage/Database.h"

namespace {

namespace fs = std::filesystem;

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

    formats::ScratchFolder unpacked(destination.parent_path(), "import");
    ExporterImporter::DecompressToDirectory(package.string(), unpacked.Path().string());
    if (!Database::LoadBrixmoldFileFromAbsolutePath(unpacked.Path().string()))
        throw formats::FormatError(package.string() + " holds no creation file (" +
                                   Database::kBrixmoldFileName + ")");
    Database::LoadMetaData(unpacked.Path().string(), true);  // a damaged metadata file fails here too
    unpacked.Publish(destination);
    std::cout << destination.string() << "\n";
    return 0;
}

const bool registered = cli::RegisterCommand(
    {"import", "import <package.mcharbor> [-o FOLDER]         unpack a creation package into a folder", Run});

}  // namespace
