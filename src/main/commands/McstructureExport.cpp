// The export format "mcstructure": a Bedrock structure file for a structure block of the creation's blocks.
#include "export/McstructureExport.h"
#include "export/CreationSnapshot.h"
#include "main/CommandRegistry.h"

namespace {

void Export(const std::filesystem::path& creationFolder, const std::filesystem::path& output) {
    const exporting::CreationSnapshot snapshot(creationFolder);
    ExporterImporter::WriteMcstructureFile(output, snapshot.GetActiveBlocks(), snapshot.BuildSize());
}

const bool registered = cli::RegisterExportFormat({"mcstructure", ".mcstructure", Export});

}  // namespace
