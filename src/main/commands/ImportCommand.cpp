// `cubeharbor import <FILE> [-o FOLDER]`: unpacks a creation package (.mcharbor) into a creation folder,
// or makes one from a model of another program (.nbt, .schem, .litematic, .mcstructure, .vox) and prints
// how its blocks were mapped to kinds.
// The package is unpacked into a temporary sibling of the destination, checked to hold a readable
// creation, and only then renamed into place, so a bad package leaves nothing behind (and what a killed
// run left is swept by the next import into the same folder). A creation without a preview picture (every
// model of another program, a package that lacks one) gets one rendered off-screen, so that the app's
// list shows it; where no picture can be rendered it is imported without one and a warning says so.
#include <filesystem>
#include <iostream>

#include "app/headless/CreationPicture.h"
#include "app/headless/OpenedCreation.h"
#include "editing/CameraControl.h"
#include "engine/ImageCodec.h"
#include "engine/Log.h"
#include "formats/Errors.h"
#include "formats/Files.h"
#include "formats/Scratch.h"
#include "import/CreationImport.h"
#include "main/CommandRegistry.h"
#include "storage/CreationPackage.h"
#include "storage/Database.h"

namespace {

namespace fs = std::filesystem;

fs::path DefaultDestination(const fs::path& package) {
    return fs::current_path() / package.stem();
}

// The preview the app's list shows, rendered as the editor renders it when a creation is saved.
void RenderPreview(const fs::path& creationFolder) {
    const fs::path preview = Database::GetPreviewFilePath(creationFolder.string(), true);
    if (fs::exists(preview)) return;
    try {
        // Standard error is for what the user must know: the renderer's diagnostics stay out of it.
        const bool quiet = engine::Log::Quiet();
        if (!engine::Log::Verbose()) engine::Log::SetQuiet(true);
        engine::Image picture;
        try {
            app::OpenedCreation creation(creationFolder);
            picture = app::RenderCreationPicture(creation, CameraControl::kPreviewSize);
        } catch (...) {
            engine::Log::SetQuiet(quiet);
            throw;
        }
        engine::Log::SetQuiet(quiet);
        formats::WriteFileAtomically(
            preview, engine::ImageCodec::EncodePng(picture, engine::ImageCodec::Channels::RGB));
    } catch (const std::exception& e) {
        std::cerr << "cubeharbor import: warning: the creation has no preview picture: " << e.what() << "\n";
    }
}

int Run(const std::vector<std::string>& args) {
    const cli::Arguments a = cli::ParseArguments(args, {"-o"});
    if (a.positional.size() != 1) throw cli::UsageError("import needs one file");
    const fs::path package = a.positional[0];
    fs::path destination = a.Has("-o") ? fs::path(a.Get("-o")) : DefaultDestination(package);
    if (destination.empty()) throw cli::UsageError("-o needs a folder");
    destination = fs::absolute(destination).lexically_normal();
    if (!destination.has_filename()) destination = destination.parent_path();
    if (fs::exists(destination) && !fs::is_empty(destination))
        throw formats::IOError(destination.string() + " already exists and is not empty");

    if (importing::IsModelFile(package)) {
        const importing::ImportSummary summary = importing::ImportModelFile(package, destination);
        RenderPreview(destination);
        std::cout << summary.blocks << " blocks in a build size of " << summary.buildSize << ":\n";
        for (const std::string& line : summary.lines) std::cout << "  " << line << "\n";
        std::cout << destination.string() << "\n";
        return 0;
    }
    formats::ScratchFolder unpacked(destination.parent_path(), "import");
    ExporterImporter::DecompressToDirectory(package.string(), unpacked.Path().string());
    // What the editor cannot open (a damaged creation or metadata file, a build size out of range) is
    // no creation to keep.
    if (!fs::exists(Database::GetBrixmoldFilePath(unpacked.Path().string(), true)))
        throw formats::FormatError(package.string() + " holds no creation file (" +
                                   Database::kBrixmoldFileName + ")");
    const app::OpenedCreation check(unpacked.Path(), app::OpenedCreation::Meshes::Skip);
    // One sync for the whole folder before it takes its name, however many files it holds.
    formats::SyncFolder(unpacked.Path());
    unpacked.Publish(destination);
    RenderPreview(destination);
    std::cout << destination.string() << "\n";
    return 0;
}

const bool registered = cli::RegisterCommand(
    {"import",
     "import <FILE> [-o FOLDER]   a creation from .mcharbor .nbt .schem .litematic .mcstructure .vox", Run});

}  // namespace
