// The exports of the open creation: what each exporter is handed (the displayed meshes with the tubes
// coloured by their kind, or the grid's blocks with the build size), into the cache or a chosen file.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "editing/BlockEditor.h"
#include "editing/Editor.h"
#include "editing/FreeformTools.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "export/ExportPaths.h"
#include "export/bedrock/McstructureExport.h"
#include "export/java/FunctionExport.h"
#include "export/java/JavaWorldExport.h"
#include "export/java/LitematicExport.h"
#include "export/java/SchematicExport.h"
#include "export/java/StructureExport.h"
#include "export/java/StructureTiles.h"
#include "export/mesh/GlbWriter.h"
#include "export/mesh/MeshExport.h"
#include "export/mesh/PrintFiles.h"
#include "export/mesh/PrintMesh.h"
#include "export/mesh/TexturedObjWriter.h"
#include "export/voxel/VoxExport.h"
#include "formats/Errors.h"
#include "formats/Files.h"
#include "model/BlockMatrix.h"
#include "model/KindColors.h"
#include "model/Palette.h"
#include "storage/CreationPackage.h"
#include "storage/FileNames.h"

namespace {

namespace fs = std::filesystem;

// Tubes have no vertex colours: OBJ and PLY give them their kind's colour.
ExporterImporter::ObjectColor TubeColors(const FreeformTools* tools) {
    // Without shape tools there is no tube to colour, so the mesh exports get an empty ObjectColor
    // and still run.
    if (!tools) return {};
    // The callback keeps the raw tools pointer, so it must be used up while the tools still exist;
    // both callers here pass it straight into MeshesOfObjects. An object that is no tube yields
    // nullopt and so gets no kind colour.
    return [tools](const engine::GameObject& object) -> std::optional<engine::Color> {
        if (const auto kind = tools->ShapeColorCode(object)) return GetKindColor(*kind);
        return std::nullopt;
    };
}

// The objects are asked for anew on each call, so an export shows the scene as it stands at that
// moment.
std::vector<ExporterImporter::MeshToExport> MeshesForExport(const Editor& editor) {
    return ExporterImporter::MeshesOfObjects(editor.GetObjectsForExport(),
                                             TubeColors(editor.FreeformEditor()));
}

// The printer's mesh: the cells placed as their chunk meshes are, and the tubes as closed solids.
ExporterImporter::PrintMesh PrintMeshForExport(const Editor& editor, bool mergeAcrossKinds) {
    // The matrix may be missing in two ways, with no block editor or with an editor that has no
    // matrix. Both end in a grid of size 0 at the origin with scale 1, so a creation of tubes
    // alone can still be printed.
    const BlockMatrix* matrix = editor.BlockEditor() ? editor.BlockEditor()->BlockMatrix() : nullptr;
    const ExporterImporter::CellGrid cells =
        matrix ? ExporterImporter::CellGrid::Of(*matrix) : ExporterImporter::CellGrid(0);
    const engine::Vector3 position = matrix ? matrix->transform().localPosition : engine::Vector3(0.0f);
    const engine::Vector3 scale = matrix ? matrix->transform().localScale : engine::Vector3(1.0f);
    std::vector<engine::GameObject*> tubes;
    // Chunk meshes are left out on purpose: the cells already describe the blocks, and adding
    // their displayed meshes would put the same blocks in twice.
    for (engine::GameObject* object : editor.GetObjectsForExport())
        if (object->layer == engine::Layers::Freeform) tubes.push_back(object);
    const std::vector<ExporterImporter::MeshToExport> tubeMeshes =
        ExporterImporter::MeshesOfObjects(tubes, TubeColors(editor.FreeformEditor()));
    // ExportSTLTo asks for merging across kinds, Export3MFTo does not.
    return ExporterImporter::BuildPrintMesh(cells, position, scale, tubeMeshes,
                                            {.mergeAcrossKinds = mergeAcrossKinds});
}

// The extension must bring its own dot, as in ".stl". The path depends on the creation's name and
// the extension alone, so a second export under the same name targets the same file.
std::string CacheExportPath(const Editor& editor, std::string_view extension) {
    return ExporterImporter::CacheFilePath(Utilities::MakeFilenameSafe(editor.MetaData.name) +
                                           std::string(extension));
}

// A missing name and an empty one both give the default. The text is meant for display inside a
// file and is not made safe for use as a file name.
std::string Title(const Editor& editor) {
    return editor.MetaData.name && !editor.MetaData.name->empty() ? *editor.MetaData.name : "New Creation";
}

// The block atlas the textured formats embed; a package without it cannot texture anything.
std::vector<uint8_t> AtlasPicture() {
    // Checking first turns a missing atlas into an IOError that names the asset.
    if (!engine::Assets::Exists(Palette::kAtlasAsset))
        throw formats::IOError(std::string("the block textures (") + Palette::kAtlasAsset + ") are missing");
    return engine::Assets::Read(Palette::kAtlasAsset);
}

// The name the textured OBJ's files take inside its archive: the creation's file name, without the
// spaces that OBJ's "mtllib" line cannot hold.
std::string ArchiveName(const Editor& editor) {
    std::string name = Utilities::MakeFilenameSafe(editor.MetaData.name);
    // A space that survives the file name clean-up becomes an underscore, so "Red House" turns
    // into "Red_House".
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

// With no block editor the list is empty and BuildSize gives 0, so the writers that take both
// receive a matching empty build.
std::vector<PositionBlock> ActiveBlocks(const Editor& editor) {
    return editor.BlockEditor() ? editor.BlockEditor()->GetActiveBlocks() : std::vector<PositionBlock>{};
}

int BuildSize(const Editor& editor) {
    return editor.BlockEditor() ? editor.BlockEditor()->Size() : 0;
}

// The cells read straight from the grid, without a list of every block on the way.
ExporterImporter::GameGrid GameGridOf(const Editor& editor) {
    const BlockEditor* blocks = editor.BlockEditor();
    // An editor without a matrix counts as an empty grid too, since the line below dereferences
    // the matrix.
    if (!blocks || !blocks->BlockMatrix()) return ExporterImporter::GameGrid({}, 0);
    return ExporterImporter::GameGrid(*blocks->BlockMatrix());
}

// The cache's "temp" folder, emptied of files (or made).
std::string EmptiedTempFolder() {
    const fs::path folder = engine::Paths::TemporaryCachePath() / "temp";
    // The folder has to exist before it is walked, or opening the iterator would report an error
    // on first use.
    formats::CreateFolders(folder);
    std::error_code error;
    // The error_code forms stop the loop instead of throwing, and the check after it turns a
    // failed walk into an IOError. Subfolders are skipped and stay where they are.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (!it->is_directory(error)) formats::RemoveAll(it->path());
    if (error) throw formats::IOError("cannot empty " + folder.string() + ": " + error.message());
    // The closing slash lets callers append a file name directly, as ExportMultiSTL does.
    return folder.string() + "/";
}

// Puts every block back when the kind-by-kind export ends, however it ends.
class RestoreBlocks {
  public:
    // The blocks are copied out here, so the guard has to be made before the first Clear of the
    // grid; made later, it would save one kind and lose the others.
    RestoreBlocks(BlockEditor& blocks) : blocks_(blocks), saved_(blocks.GetActiveBlocks()) {}
    ~RestoreBlocks() {
        // Clearing comes first so that the last exported kind does not linger among the restored
        // blocks. The forced refresh then brings the displayed meshes back in step with the grid.
        blocks_.Clear();
        blocks_.LoadBlocks(std::span<const PositionBlock>(saved_));
        if (BlockMatrix* matrix = blocks_.BlockMatrix()) matrix->ForceInstantRefreshMeshes();
    }
    // A copy would run the destructor a second time and reload the old blocks over whatever was
    // done in between.
    RestoreBlocks(const RestoreBlocks&) = delete;
    RestoreBlocks& operator=(const RestoreBlocks&) = delete;
    // The reference is good only while the guard lives.
    const std::vector<PositionBlock>& Saved() const { return saved_; }

  private:
    // Not owned: the block editor must outlive the guard, whose destructor still writes to it.
    BlockEditor& blocks_;
    std::vector<PositionBlock> saved_;
};

}  // namespace

// With the flag set, the path is worked out here and the print mesh is written by ExportSTLTo.
// Otherwise ExportToSTL picks the path itself from the metadata and returns it.
std::string Editor::ExportSTL(bool farrowby) {
    std::string path;
    if (farrowby) {
        path = CacheExportPath(*this, ".stl");
        ExportSTLTo(path, true);
    } else {
        path = ExporterImporter::ExportToSTL(MeshesForExport(*this), true, MetaData, false);
    }
    engine::Log::Info("Exported STL: " + path);
    return path;
}

std::string Editor::ExportOBJ() {
    // The exporter chooses the file from the metadata and reports it back. If it throws, the
    // success line below is not logged.
    const std::string path = ExporterImporter::ExportToOBJ(MeshesForExport(*this), MetaData);
    engine::Log::Info("Exported OBJ: " + path);
    return path;
}

std::string Editor::ExportPLY() {
    const std::string path = ExporterImporter::ExportToPLY(MeshesForExport(*this), MetaData);
    engine::Log::Info("Exported PLY: " + path);
    return path;
}

std::string Editor::ExportMCFunction() {
    const std::string path = ExporterImporter::ExportToMCFunction(GameGridOf(*this));
    engine::Log::Info("Exported MCFunction: " + path);
    return path;
}

std::optional<std::string> Editor::ExportMCBXM(const std::string& filepath, const std::string& filename) {
    // The given file name is made safe before use. An empty result is passed on to the caller
    // without a log line.
    const std::optional<std::string> path =
        ExporterImporter::CompressionHandler(filepath, true, Utilities::MakeFilenameSafe(filename));
    if (path) engine::Log::Info("Exported MCBXM: " + *path);
    return path;
}

Database::WorldCopies Editor::ExportToStructuresFolder(const std::string& user) {
    // The name goes to the structure export and the block editor performs it, so without either
    // one nothing is written or copied.
    if (!MetaData.name || MetaData.name->empty() || !blockEditor) {
        engine::Log::Info("No metaData name.");
        return {};
    }
    // The structure must be written before the copy, because StructureFilesOf works out from its
    // path which files to hand over.
    const std::string structure = blockEditor->ExportToNBT(MetaData.name);
    return Database::CopyToMinecraftServer(ExporterImporter::StructureFilesOf(structure), user);
}

// Loads the grid with one kind at a time, exports the rebuilt chunk meshes together with that
// kind's tubes, and files the result under the kind's name. The visible grid changes while this
// runs.
std::string Editor::ExportMultiSTL() {
    // Emptied before the check below, so files of an earlier export do not remain even when there
    // is no matrix and the folder comes back empty.
    const std::string folder = EmptiedTempFolder();
    if (!blockEditor || !blockEditor->BlockMatrix()) return folder;
    BlockMatrix& matrix = *blockEditor->BlockMatrix();

    // Tubes are sorted once up front, since reloading blocks does not touch them; the chunk meshes
    // have to be fetched again in each pass.
    std::map<::ColorCode, std::vector<engine::GameObject*>> shapesByKind;
    std::set<::ColorCode> kinds;
    for (engine::GameObject* object : GetObjectsForExport())
        if (object->layer == engine::Layers::Freeform && freeformEditor)
            if (const auto kind = freeformEditor->ShapeColorCode(*object)) {
                shapesByKind[*kind].push_back(object);
                kinds.insert(*kind);
            }

    {
        // The inner scope ends the guard's life before the log line and the return, so the full
        // grid is back by then.
        const RestoreBlocks restore(*blockEditor);
        // The set joins the kinds of blocks and tubes without repeats: blocks of kinds A and B
        // plus a tube of kind B give two files, the second holding blocks and tube together.
        for (const PositionBlock& block : restore.Saved()) kinds.insert(block.ColorCode());
        for (const ::ColorCode kind : kinds) {
            std::vector<PositionBlock> ofKind;
            // Filtered from the saved list, because after the first pass the editor itself holds a
            // single kind.
            for (const PositionBlock& block : restore.Saved())
                if (block.ColorCode() == kind) ofKind.push_back(block);
            blockEditor->Clear();
            blockEditor->LoadBlocks(std::span<const PositionBlock>(ofKind));
            // The meshes must be rebuilt at once, as the export a few lines down reads them; a
            // delayed refresh would write the previous kind's blocks.
            matrix.ForceInstantRefreshMeshes();

            // This is a copy, so the chunk meshes added next do not pile up in the map. A kind
            // that has blocks but no tubes starts from an empty list.
            std::vector<engine::GameObject*> objects = shapesByKind[kind];
            for (engine::GameObject* object : GetObjectsForExport())
                if (object->layer == engine::Layers::Blocks) objects.push_back(object);
            const std::string path = ExporterImporter::ExportToSTL(objects, true, MetaData, false);
            // Each pass exports with the same metadata, so the file is moved to its kind's name
            // before the next pass can write to the same place.
            formats::MoveFileReplacing(path, folder + std::string(ColorCodeName(kind)) + ".stl");
        }
    }
    engine::Log::Info("Exported STL collection: " + folder);
    return folder;
}

void Editor::ExportSTLTo(const std::filesystem::path& path, bool farrowby) const {
    // The flag picks between the print mesh, merged across kinds, and the meshes as displayed.
    if (farrowby)
        ExporterImporter::WritePrintSTL(path, PrintMeshForExport(*this, true));
    else
        ExporterImporter::WriteSTL(path, MeshesForExport(*this), true, false);
}

void Editor::Export3MFTo(const std::filesystem::path& path) const {
    ExporterImporter::Write3MF(path, PrintMeshForExport(*this, false), Title(*this));
}

void Editor::ExportOBJTo(const std::filesystem::path& path) const {
    ExporterImporter::WriteOBJ(path, MeshesForExport(*this));
}

void Editor::ExportPLYTo(const std::filesystem::path& path) const {
    ExporterImporter::WritePLY(path, MeshesForExport(*this));
}

void Editor::ExportGLBTo(const std::filesystem::path& path) const {
    // The atlas is read while the arguments are built, so a missing atlas throws before the writer
    // is entered and no file is begun.
    ExporterImporter::WriteGLB(path, MeshesForExport(*this), AtlasPicture());
}

void Editor::ExportTexturedOBJTo(const std::filesystem::path& path) const {
    ExporterImporter::WriteTexturedOBJ(path, MeshesForExport(*this), AtlasPicture(), ArchiveName(*this));
}

std::filesystem::path Editor::ExportMCFunctionTo(const std::filesystem::path& path) const {
    // The path returned is the one the writer reports, which callers should use in place of the
    // one they passed.
    return ExporterImporter::WriteFunctionFile(path, GameGridOf(*this));
}

std::filesystem::path Editor::ExportNBTTo(const std::filesystem::path& path) const {
    return ExporterImporter::WriteStructureExport(path, ExporterImporter::kStructureAuthor,
                                                  ActiveBlocks(*this), BuildSize(*this));
}

void Editor::ExportSchemTo(const std::filesystem::path& path) const {
    ExporterImporter::WriteSchematicFile(path, ActiveBlocks(*this), BuildSize(*this));
}

void Editor::ExportLitematicTo(const std::filesystem::path& path) const {
    // The stem drops the last extension only, so "castle.v2.litematic" passes on "castle.v2". The
    // name thus follows the chosen file, not the creation.
    ExporterImporter::WriteLitematicFile(path, ActiveBlocks(*this), BuildSize(*this), path.stem().string());
}

void Editor::ExportMcstructureTo(const std::filesystem::path& path) const {
    ExporterImporter::WriteMcstructureFile(path, ActiveBlocks(*this), BuildSize(*this));
}

void Editor::ExportVoxTo(const std::filesystem::path& path) const {
    ExporterImporter::WriteVoxFile(path, ActiveBlocks(*this), BuildSize(*this));
}

void Editor::ExportJavaWorldTo(const std::filesystem::path& path,
                               const std::optional<std::string>& icon) const {
    // The name is passed on as it is, possibly absent; the default from Title is not applied here.
    ExporterImporter::WriteJavaWorld(path, ActiveBlocks(*this), BuildSize(*this), MetaData.name, icon);
}
