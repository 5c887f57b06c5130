// The export format "litematic": a Litematica schematic of the creation's blocks, named after the
// output file.
#include "export/LitematicExport.h"
#include "export/CreationSnapshot.h"
#include "main/CommandRegistry.h"

namespace {

void Export(const std::filesystem::path& creationFolder, const std::filesystem::path& output) {
    const exporting::CreationSnapshot snapshot(creationFolder);
    ExporterImporter::WriteLitematicFile(output, snapshot.GetActiveBlocks(), snapshot.BuildSize(),
                                         output.stem().string());
}

const bool registered = cli::RegisterExportFormat({"litematic", ".litematic", Export});

}  // namespace
