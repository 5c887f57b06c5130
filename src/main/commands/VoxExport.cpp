// The export format "vox": a voxel-editor file (MagicaVoxel) of the creation's blocks.
#include "export/VoxExport.h"
#include "export/CreationSnapshot.h"
#include "main/CommandRegistry.h"

namespace {

void Export(const std::filesystem::path& creationFolder, const std::filesystem::path& output) {
    const exporting::CreationSnapshot snapshot(creationFolder);
    ExporterImporter::WriteVoxFile(output, snapshot.GetActiveBlocks(), snapshot.BuildSize());
}

const bool registered = cli::RegisterExportFormat({"vox", ".vox", Export});

}  // namespace
