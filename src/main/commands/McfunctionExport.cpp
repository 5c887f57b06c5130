// The export format "mcfunction": one setblock command per block, centred on the player.
#include "export/CreationSnapshot.h"
#include "export/FunctionExport.h"
#include "main/CommandRegistry.h"

namespace {

void Export(const std::filesystem::path& creationFolder, const std::filesystem::path& output) {
    const exporting::CreationSnapshot snapshot(creationFolder, exporting::CreationSnapshot::kDefaultShadeSeed,
                                               exporting::CreationSnapshot::Meshes::Skip);
    ExporterImporter::WriteFunctionFile(output, snapshot.GetActiveBlocks(), snapshot.BuildSize());
}

const bool registered = cli::RegisterExportFormat({"mcfunction", ".mcfunction", Export});

}  // namespace
