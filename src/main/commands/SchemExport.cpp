// The export format "schem": a Sponge schematic (version 2) for WorldEdit of the creation's blocks.
#include "export/CreationSnapshot.h"
#include "export/SchematicExport.h"
#include "main/CommandRegistry.h"

namespace {

void Export(const std::filesystem::path& creationFolder, const std::filesystem::path& output) {
    const exporting::CreationSnapshot snapshot(creationFolder);
    ExporterImporter::WriteSchematicFile(output, snapshot.GetActiveBlocks(), snapshot.BuildSize());
}

const bool registered = cli::RegisterExportFormat({"schem", ".schem", Export});

}  // namespace
