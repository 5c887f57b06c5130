/*
 * One table row per format ties the writers of the editor, the world exporter and the package code
 * to the command line and the screens. Write serves a chosen file, while ExportIntoCache serves
 * the screens and prefers a row's toCache where it has one. The helpers above the table cover the
 * formats that need more than a single editor call: the Bedrock world, the package, the Java world
 * and the structure. They turn missing blocks, an unsaved creation or an empty result into
 * exceptions, so a returned path stands for a finished export.
 */
#include "app/exports/ExportFormats.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <system_error>

#include "app/localisation/Language.h"
#include "app/shell/SceneServices.h"
#include "editing/BlockEditor.h"
#include "editing/Editor.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "export/ExportPaths.h"
#include "export/bedrock/LevelDBEditor.h"
#include "export/bedrock/WorldName.h"
#include "formats/Errors.h"
#include "formats/Files.h"
#include "formats/Scratch.h"
#include "storage/CreationPackage.h"
#include "storage/Database.h"
#include "storage/FileNames.h"
#include "storage/JavaWorldInstall.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Turns a missing block editor into an exception, so callers can use the result unchecked. The
// reference belongs to the editor and must not outlive it.
const BlockEditor& BlocksOf(const ::Editor& editor) {
    if (!editor.BlockEditor()) throw std::runtime_error("the creation has no blocks");
    return *editor.BlockEditor();
}

// The archive lands in whatever temporary cache folder is set at the time of the call. The screens
// call this directly and share from there; WriteWorld first points the cache elsewhere.
std::string WorldInto(const ExportSource& source) {
    const BlockEditor& blocks = BlocksOf(*source.editor);
    LevelDBEditor world;
    // The game lists the world by the creation's name; an unnamed one keeps the template's.
    world.worldName = ExporterImporter::WorldNameOf(source.editor->MetaData.name);
    const std::optional<std::string> archive =
        world.ExportToMCPE(source.worldIcon, blocks.GetActiveBlocks(), blocks.Size());
    // The exporter reports failure only by an empty result, which becomes an IOError here so that
    // it reaches callers like other write errors.
    if (!archive) throw formats::IOError("the world archive could not be written");
    return *archive;
}

// Points the temporary cache folder at a fresh folder for as long as it lives, so that a world written
// to a chosen file leaves a running app's cache alone (what a killed run left is swept by the next).
class ScratchCache {
  public:
    // The old path is remembered before anything changes, as the destructor has to put it back.
    ScratchCache() : previous_(engine::Paths::TemporaryCachePath()) {
        formats::SweepStaleScratch(fs::temp_directory_path(), kScratchKind);
        path_ = formats::MakeScratchFolder(fs::temp_directory_path(), kScratchKind);
        // Comes last on purpose: if making the folder throws, the destructor doesn't run, and the
        // cache path must still be the old one.
        engine::Paths::SetTemporaryCachePath(path_);
    }
    ~ScratchCache() {
        // Restored before the folder is deleted, so the cache path doesn't point at a folder that
        // is gone.
        engine::Paths::SetTemporaryCachePath(previous_);
        std::error_code ignored;
        // The error code form reports a failed deletion without a filesystem exception, which
        // would end the program if it left a destructor.
        fs::remove_all(path_, ignored);
    }
    // A copy would restore the path and delete the folder a second time.
    ScratchCache(const ScratchCache&) = delete;
    ScratchCache& operator=(const ScratchCache&) = delete;

  private:
    // The sweep and the new folder must use the same kind, or leftovers would not be found again.
    static constexpr const char* kScratchKind = "mcworld";
    fs::path previous_;
    fs::path path_;
};

// The guard has to outlive the copy: the archive lies in the scratch folder, which goes when the
// function returns. Only the copy at the chosen path stays, and this also holds when the export
// throws.
void WriteWorld(const ExportSource& source, const fs::path& path) {
    const ScratchCache cache;
    formats::CopyFileAtomically(WorldInto(source), path);
}

// Reads only the folder and never the editor, which may be null for a package. An empty folder
// path means that the creation was never saved, and it is refused before anything is written.
void WritePackage(const ExportSource& source, const fs::path& path) {
    if (source.folder.empty()) throw std::runtime_error("the creation has not been saved yet");
    ExporterImporter::CompressDirectory(source.folder.string(), path.string());
}

// Unlike WritePackage, this finds the creation's folder through the editor's storage id and
// ignores source.folder. A missing or empty id counts as unsaved; a missing name is passed on as
// an empty string.
std::string PackageIntoCache(ExportSource& source) {
    ::Editor& editor = *source.editor;
    if (!editor.LocalStorageID || editor.LocalStorageID->empty())
        throw std::runtime_error("the creation has not been saved yet");
    const std::optional<std::string> path = editor.ExportMCBXM(
        Database::pathLocalModels() + *editor.LocalStorageID, editor.MetaData.name.value_or(""));
    if (!path) throw std::runtime_error("the creation could not be packed");
    return *path;
}

// On a desktop with Minecraft Java Edition the world also goes straight into the user's saves, where the
// game lists it; the archive is shared either way.
constexpr const char* kJavaWorldSuffix = "-java.zip";

std::string JavaWorldIntoCache(ExportSource& source) {
    // A creation whose safe name is "Castle" gives "Castle-java.zip".
    const fs::path path = ExporterImporter::CacheFilePath(
        Utilities::MakeFilenameSafe(source.editor->MetaData.name) + kJavaWorldSuffix);
    // Stands outside the try: without the archive there is nothing to share, so a failure here
    // must reach the caller.
    source.editor->ExportJavaWorldTo(path, source.worldIcon);
    engine::Log::Info("Exported javaworld: " + path.string());
    // The archive is complete by now, so a failed install into the saves only logs a warning and
    // the path is still returned.
    try {
        // An empty result means that no world was installed; the alert is skipped and the export
        // goes on as usual.
        if (const auto world = storage::UnpackIntoJavaSaves(path, storage::CurrentUserName())) {
            const ::Language* language = ::Language::Current();
            const auto text = [&](const char* key) {
                // Without a loaded language the alert shows the text keys themselves.
                return language ? language->GetString(key) : std::string(key);
            };
            Utilities::Alert(text("java_world_installed_title"),
                             text("java_world_installed_text") + "\n" + world->filename().string());
        }
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The Java world stays in the archive only: ") + e.what());
    }
    return path.string();
}

// The creation's own name wins, and an empty one counts as missing. With the name "" and the
// structure name "New Creation" the result is "New Creation"; if neither is given, the exporter
// receives no name at all.
std::string StructureIntoCache(ExportSource& source) {
    std::optional<std::string> name = source.editor->MetaData.name;
    if (!name || name->empty()) name = source.structureName;
    return BlocksOf(*source.editor).ExportToNBT(name);
}

// clang-format off
const ExportFormat kFormats[] = {
    {.name = "stl", .suffix = ".stl", .readsMeshes = true,
     .write = [](const ExportSource& s, const fs::path& p) { s.editor->ExportSTLTo(p, false); },
     .kind = ExportKind::STL, .panel = ExportPanel::ThreeDFiles, .button = "STLButton",
     .labelKey = "export_stl", .label = "STL", .doneLabel = "export_stl",
     .toCache = [](ExportSource& s) { return s.editor->ExportSTL(false); }},
    {.name = "stl-print", .suffix = "-print.stl", .readsMeshes = true,
     .write = [](const ExportSource& s, const fs::path& p) { s.editor->ExportSTLTo(p, true); },
     .kind = ExportKind::Farrowby, .saysLoading = false,
     .toCache = [](ExportSource& s) { return s.editor->ExportSTL(true); }},
    {.name = "obj", .suffix = ".obj", .readsMeshes = true,
     .write = [](const ExportSource& s, const fs::path& p) { s.editor->ExportOBJTo(p); },
     .kind = ExportKind::OBJ, .panel = ExportPanel::ThreeDFiles, .button = "OBJButton",
     .labelKey = "export_obj", .label = "OBJ", .doneLabel = "export_obj",
     .toCache = [](ExportSource& s) { return s.editor->ExportOBJ(); }},
    {.name = "ply", .suffix = ".ply", .readsMeshes = true,
     .write = [](const ExportSource& s, const fs::path& p) { s.editor->ExportPLYTo(p); },
     .kind = ExportKind::PLY, .panel = ExportPanel::ThreeDFiles, .button = "PLYButton",
     .labelKey = "ply_with_colors", .label = "PLY with colors", .doneLabel = "ply_with_colors",
     .toCache = [](ExportSource& s) { return s.editor->ExportPLY(); }},
    {.name = "3mf", .suffix = ".3mf", .readsMeshes = true,
     .write = [](const ExportSource& s, const fs::path& p) { s.editor->Export3MFTo(p); },
     .kind = ExportKind::ThreeMF, .panel = ExportPanel::ThreeDFiles, .button = "ThreeMFButton",
     .labelKey = "export_3mf", .label = "3MF", .doneLabel = "export_3mf"},
    {.name = "glb", .suffix = ".glb", .readsMeshes = true,
     .write = [](const ExportSource& s, const fs::path& p) { s.editor->ExportGLBTo(p); },
     .kind = ExportKind::GLB, .panel = ExportPanel::ThreeDFiles, .button = "GLBButton",
     .labelKey = "export_glb", .label = "glTF", .doneLabel = "export_glb"},
    {.name = "obj-textured", .suffix = "-textured.zip", .readsMeshes = true,
     .write = [](const ExportSource& s, const fs::path& p) { s.editor->ExportTexturedOBJTo(p); },
     .kind = ExportKind::TexturedOBJ, .panel = ExportPanel::ThreeDFiles, .button = "TexturedOBJButton",
     .labelKey = "export_obj_textured", .label = "OBJ with textures", .doneLabel = "export_obj_textured"},
    {.name = "vox", .suffix = ".vox",
     .write = [](const ExportSource& s, const fs::path& p) { s.editor->ExportVoxTo(p); },
     .kind = ExportKind::Vox, .panel = ExportPanel::ThreeDFiles, .button = "VoxButton",
     .labelKey = "export_vox", .label = "VOX"},
    {.name = "mcworld", .suffix = ".mcworld", .write = WriteWorld,
     .kind = ExportKind::MCPE, .panel = ExportPanel::Minecraft, .button = "MCPEButton",
     .labelKey = "export_minecraft_bedrock", .label = "Bedrock world", .mainAction = true,
     .saysLoading = false, .sharesWorld = true, .takesIcon = true, .usageEvent = "Minecraft MCPE Export",
     .toCache = [](ExportSource& s) { return WorldInto(s); }},
    {.name = "javaworld", .suffix = kJavaWorldSuffix,
     .write = [](const ExportSource& s, const fs::path& p) { s.editor->ExportJavaWorldTo(p, s.worldIcon); },
     .kind = ExportKind::JavaWorld, .panel = ExportPanel::Minecraft, .button = "JavaWorldButton",
     .labelKey = "export_minecraft_java_world", .label = "Java world", .mainAction = true,
     .takesIcon = true,
     .usageEvent = "Minecraft JAVA World Export", .toCache = JavaWorldIntoCache},
    {.name = "nbt", .suffix = ".nbt",
     .writeSet = [](const ExportSource& s, const fs::path& p) { return s.editor->ExportNBTTo(p); },
     .kind = ExportKind::NBT, .panel = ExportPanel::Minecraft, .button = "NBTButton",
     .labelKey = "export_minecraft_java", .label = "Java structure",
     .saysLoading = false, .usageEvent = "Minecraft JAVA Export", .toCache = StructureIntoCache},
    {.name = "schem", .suffix = ".schem",
     .write = [](const ExportSource& s, const fs::path& p) { s.editor->ExportSchemTo(p); },
     .kind = ExportKind::Schem, .panel = ExportPanel::Minecraft, .button = "SchemButton",
     .labelKey = "export_schem", .label = "Schematic"},
    {.name = "litematic", .suffix = ".litematic",
     .write = [](const ExportSource& s, const fs::path& p) { s.editor->ExportLitematicTo(p); },
     .kind = ExportKind::Litematic, .panel = ExportPanel::Minecraft, .button = "LitematicButton",
     .labelKey = "export_litematic", .label = "Litematica"},
    {.name = "mcstructure", .suffix = ".mcstructure",
     .write = [](const ExportSource& s, const fs::path& p) { s.editor->ExportMcstructureTo(p); },
     .kind = ExportKind::Mcstructure, .panel = ExportPanel::Minecraft, .button = "McstructureButton",
     .labelKey = "export_mcstructure", .label = "Bedrock structure"},
    {.name = "mcharbor", .suffix = ExporterImporter::kPackageExtension, .packsWholeFolder = true,
     .write = WritePackage,
     .kind = ExportKind::MCBXM, .panel = ExportPanel::Minecraft, .button = "MCBXMButton",
     .labelKey = "export_package", .label = "Share creation", .doneLabel = "share",
     .toCache = PackageIntoCache},
    {.name = "mcfunction", .suffix = ".mcfunction",
     .writeSet = [](const ExportSource& s, const fs::path& p) { return s.editor->ExportMCFunctionTo(p); }},
};
// clang-format on

constexpr std::array<std::string_view, kExportKindCount> kKindNames = {
    "Farrowby",  "STL",         "OBJ", "PLY",     "MCBXM", "NBT",         "MCPE",     "Schem",
    "Litematic", "Mcstructure", "Vox", "ThreeMF", "GLB",   "TexturedOBJ", "JavaWorld"};

}  // namespace

// A row needs one of the two writers, and writeSet wins if both are set. Callers should use the
// returned path: a set may end up in a folder other than the path they asked for, while a plain
// write returns that path unchanged.
fs::path ExportFormat::Write(const ExportSource& source, const fs::path& path) const {
    if (writeSet) return writeSet(source, path);
    write(source, path);
    return path;
}

// The STL row gives "shouldExportSTL". A command-line row would give "shouldExportNone", which is
// why RegisterExportOperations skips such rows.
std::string ExportFormat::Operation() const {
    return "shouldExport" + std::string(KindName(kind));
}

// The table is static, so pointers and references to its rows stay valid for the whole run.
std::span<const ExportFormat> ExportFormats() {
    return kFormats;
}

// Sorts a copy and leaves the table's order alone, since the buttons follow it. The order is by
// character code: "3mf" comes first, and "stl" stands before "stl-print".
std::vector<std::string> ExportFormatNames() {
    std::vector<std::string> names;
    for (const ExportFormat& format : ExportFormats()) names.emplace_back(format.name);
    std::sort(names.begin(), names.end());
    return names;
}

// The match is exact and case-sensitive: "stl" is found, "STL" gives nullptr.
const ExportFormat* FindExportFormat(std::string_view name) {
    for (const ExportFormat& format : ExportFormats())
        if (format.name == name) return &format;
    return nullptr;
}

const ExportFormat& FormatOf(ExportKind kind) {
    for (const ExportFormat& format : ExportFormats())
        if (format.kind == kind) return format;
    // Reached when a request was added to ExportKind but no row was written for it.
    throw std::logic_error("no export format for the request " + std::string(KindName(kind)));
}

// The enum value is the index into kKindNames, so both lists must keep the same order: MCPE is 6
// and reads the seventh name. None equals the count and so falls outside the array, as does a
// negative value; both give "None".
std::string_view KindName(ExportKind kind) {
    const int index = static_cast<int>(kind);
    return index >= 0 && index < kExportKindCount ? kKindNames[index] : "None";
}

std::string ExportIntoCache(const ExportFormat& format, ExportSource& source) {
    // A row's own cache export does everything itself, including its file name and any logging.
    if (format.toCache) return format.toCache(source);
    // For a row without toCache, such as glb, a creation with the safe name "Castle" becomes
    // "Castle.glb" in the cache folder. The name comes from the editor, so it must not be null
    // here.
    const fs::path path =
        fs::path(engine::Paths::TemporaryCachePath()) /
        (Utilities::MakeFilenameSafe(source.editor->MetaData.name) + std::string(format.suffix));
    // The written path is logged and returned instead of the requested one, because a writeSet may
    // answer with a folder.
    const fs::path written = format.Write(source, path);
    engine::Log::Info("Exported " + std::string(format.name) + ": " + written.string());
    return written.string();
}

}  // namespace app
