// The export format "obj": the creation's meshes with their vertex colours.
#include "export/CreationSnapshot.h"
#include "export/MeshExport.h"
#include "main/CommandRegistry.h"

namespace {

void Export(const std::filesystem::path& creationFolder, const std::filesystem::path& output) {
    const exporting::CreationSnapshot snapshot(creationFolder);
    const std::vector<engine::GameObject*> objects = snapshot.GetObjectsForExport();
    ExporterImporter::WriteOBJ(output, ExporterImporter::MeshesOfObjects(objects));
}

const bool registered = cli::RegisterExportFormat({"obj", ".obj", Export});

}  // namespace
