// The export format "nbt": the Java Edition structure file of the creation's blocks (tiles of 48 cells
// and their guide for a larger creation). A creation without blocks has no structure, which is
// reported as bad input.
#include "export/CreationSnapshot.h"
#include "export/StructureExport.h"
#include "export/StructureTiles.h"
#include "main/CommandRegistry.h"

namespace {

void Export(const std::filesystem::path& creationFolder, const std::filesystem::path& output) {
    const exporting::CreationSnapshot snapshot(creationFolder);
    ExporterImporter::WriteStructureExport(output, ExporterImporter::kStructureAuthor,
                                           snapshot.GetActiveBlocks(), snapshot.BuildSize());
}

const bool registered = cli::RegisterExportFormat({"nbt", ".nbt", Export});

}  // namespace
