// `cubeharbor import <FILE> [-o FOLDER] [--box X1 Y1 Z1 X2 Y2 Z2] [--size N] [--floor|--wall]`: unpacks a
// creation package (.mcharbor) into a creation folder, or makes one from a model of another program
// (.nbt, .schem, .litematic, .mcstructure, .vox), a box of a Minecraft world (a Java world's folder or
// zip, a Bedrock .mcworld or world folder) or a picture (.png, .jpg) as pixel art, and prints how its
// blocks were mapped to kinds.
// The package is unpacked into a temporary sibling of the destination, checked to hold a readable
// creation, and only then renamed into place, so a bad package leaves nothing behind (and what a killed
// run left is swept by the next import into the same folder). A creation without a preview picture (every
// model of another program, a package that lacks one) gets one rendered off-screen, so that the app's
// list shows it; where no picture can be rendered it is imported without one and a warning says so.
#include <charconv>
#include <filesystem>
#include <iostream>

#include "app/headless/CreationPicture.h"
#include "app/headless/OpenedCreation.h"
#include "editing/BlockEditor.h"
#include "editing/CameraControl.h"
#include "editing/Editor.h"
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

constexpr const char* kBox = "--box";

fs::path DefaultDestination(const fs::path& file) {
    const fs::path normal = file.lexically_normal();
    return fs::current_path() / (normal.has_filename() ? normal : normal.parent_path()).stem();
}

// Drawing a creation costs memory for every face it shows (a million blocks of mixed kinds, glass and
// leaves among them, take about 750 MB), and an import draws one only for the list's picture: larger ones
// are imported without it, as the app lists them until they are saved.
constexpr size_t kMostBlocksDrawn = 1'000'000;

// The preview the app's list shows, rendered as the editor renders it when a creation is saved.
void RenderPreview(const fs::path& creationFolder, size_t blocks) {
    const fs::path preview = Database::GetPreviewFilePath(creationFolder.string(), true);
    if (fs::exists(preview)) return;
    if (blocks > kMostBlocksDrawn) {
        std::cerr << "cubeharbor import: warning: the creation has no preview picture: it has more than "
                  << kMostBlocksDrawn << " blocks to draw\n";
        return;
    }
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

int Number(const std::string& text, const char* what) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw cli::UsageError(std::string(what) + " needs whole numbers, not \"" + text + "\"");
    return value;
}

// "--box" and its six numbers, taken out before the other arguments are split: the numbers may be
// negative, which would read as options.
std::optional<importing::WorldBox> TakeBox(std::vector<std::string>& args) {
    const auto it = std::find(args.begin(), args.end(), kBox);
    if (it == args.end()) return std::nullopt;
    if (args.end() - it < 7) throw cli::UsageError("--box needs six numbers: X1 Y1 Z1 X2 Y2 Z2");
    int corner[6];
    for (int i = 0; i < 6; ++i) corner[i] = Number(*(it + 1 + i), kBox);
    args.erase(it, it + 7);
    return importing::WorldBox::Between({corner[0], corner[1], corner[2]}, {corner[3], corner[4], corner[5]});
}

importing::ImportOptions Options(const cli::Arguments& a, const std::optional<importing::WorldBox>& box,
                                 const fs::path& file) {
    importing::ImportOptions options;
    options.box = box;
    if (a.Has("--size")) {
        options.picture.size = Number(a.Get("--size"), "--size");
        if (options.picture.size < 1 || options.picture.size > importing::kMaxPictureSize)
            throw cli::UsageError("--size must be 1 to " + std::to_string(importing::kMaxPictureSize));
    }
    if (a.Has("--floor") && a.Has("--wall"))
        throw cli::UsageError("a picture lies on the floor or stands as a wall");
    if (a.Has("--floor")) options.picture.placement = importing::PicturePlacement::Floor;
    const bool pictureOptions = a.Has("--size") || a.Has("--floor") || a.Has("--wall");
    if (pictureOptions && !importing::IsPictureFile(file))
        throw cli::UsageError("--size, --floor and --wall are for pictures (.png, .jpg)");
    if (box && !importing::IsWorld(file))
        throw cli::UsageError("--box is for worlds (a folder, a .zip or a .mcworld)");
    return options;
}

void PrintSummary(const importing::ImportSummary& summary, const fs::path& destination) {
    for (const std::string& note : summary.notes) std::cout << note << "\n";
    std::cout << summary.blocks << " blocks in a build size of " << summary.buildSize << ":\n";
    for (const std::string& line : summary.lines) std::cout << "  " << line << "\n";
    std::cout << destination.string() << "\n";
}

int Run(const std::vector<std::string>& given) {
    std::vector<std::string> args = given;
    const std::optional<importing::WorldBox> box = TakeBox(args);
    const cli::Arguments a = cli::ParseArguments(args, {"-o", "--size"}, {"--floor", "--wall"});
    if (a.positional.size() != 1) throw cli::UsageError("import needs one file");
    const fs::path file = a.positional[0];
    const importing::ImportOptions options = Options(a, box, file);
    fs::path destination = a.Has("-o") ? fs::path(a.Get("-o")) : DefaultDestination(file);
    if (destination.empty()) throw cli::UsageError("-o needs a folder");
    destination = fs::absolute(destination).lexically_normal();
    if (!destination.has_filename()) destination = destination.parent_path();
    if (fs::exists(destination) && !fs::is_empty(destination))
        throw formats::IOError(destination.string() + " already exists and is not empty");

    // A folder can only be a world: the import says so when it is not one.
    if (importing::IsImportable(file) || fs::is_directory(file)) {
        const importing::ImportSummary summary = importing::ImportFile(file, destination, options);
        RenderPreview(destination, summary.blocks);
        PrintSummary(summary, destination);
        return 0;
    }
    formats::ScratchFolder unpacked(destination.parent_path(), "import");
    ExporterImporter::DecompressToDirectory(file.string(), unpacked.Path().string());
    // What the editor cannot open (a damaged creation or metadata file, a build size out of range) is
    // no creation to keep.
    if (!fs::exists(Database::GetBrixmoldFilePath(unpacked.Path().string(), true)))
        throw formats::FormatError(file.string() + " holds no creation file (" + Database::kBrixmoldFileName +
                                   ")");
    app::OpenedCreation check(unpacked.Path(), app::OpenedCreation::Meshes::Skip);
    const size_t blocks = check.editor().BlockEditor()->GetActiveBlocks().size();
    // One sync for the whole folder before it takes its name, however many files it holds.
    formats::SyncFolder(unpacked.Path());
    unpacked.Publish(destination);
    RenderPreview(destination, blocks);
    std::cout << destination.string() << "\n";
    return 0;
}

const bool registered = cli::RegisterCommand(
    {"import",
     "import <FILE> [-o FOLDER] [--box X1 Y1 Z1 X2 Y2 Z2] [--size N] [--floor|--wall]   a creation from a "
     "package "
     "(.mcharbor), a model (.nbt .schem .litematic .mcstructure .vox), a world's box (Java folder or .zip, "
     ".mcworld) or a picture (.png .jpg)",
     Run});

}  // namespace
