// The export format "nbt": the Java Edition structure file of the creation's blocks. A creation without
// blocks has no structure, which is reported as bad input.
#include "export/CreationSnapshot.h"
#include "export/StructureExport.h"
#include "main/CommandRegistry.h"

namespace {

void Export(const std::filesystem::path& creationFolder, const std::filesystem::path& output) {
    const exporting::CreationSnapshot snapshot(creationFolder, exporting::CreationSnapshot::kDefaultShadeSeed,
                                               exporting::CreationSnapshot::Meshes::Skip);
    const int size = snapshot.BuildSize();
    ExporterImporter::WriteStructureFile(output, ExporterImporter::kStructureAuthor,
                                         snapshot.GetActiveBlocks(), Vector3i(size, size, size));
}

const bool registered = cli::RegisterExportFormat({"nbt", ".nbt", Export});

}  // namespace
