#pragma once
// Turning model scripts into the files the app packages.
#include <filesystem>

#include "content/Catalogue.h"
#include "content/ModelSource.h"

namespace content {

// Reads and runs the entry's script below `sourceRoot`; throws std::runtime_error naming the file.
ModelSource LoadModel(const std::filesystem::path& sourceRoot, const ModelEntry& entry);
// Writes Data.brixmold into assets/<entry.folder>, and for a featured creation MetaData.xml with the
// model's name and description too (both must be given). Demo and featured models are turned half
// round on the way, so that the front of their script (+z) faces the editor's camera, which starts on
// the -z side. Preview pictures are rendered separately.
void WriteModelFiles(const std::filesystem::path& assets, const ModelEntry& entry, const ModelSource& model);

}  // namespace content
