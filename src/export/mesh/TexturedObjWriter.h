#pragma once
// The textured OBJ, for Blender and the like: a ZIP holding "<name>.obj" (the displayed meshes with a
// texture coordinate and a normal per corner and the shade as vertex colour, in the STL's units), its
// material library "<name>.mtl" (the blocks textured from the atlas, transparent kinds with the atlas's
// alpha, one colour per tube kind) and the atlas "<name>.png". Written complete or not at all
// (formats::IOError).
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "export/mesh/MeshCorners.h"

namespace ExporterImporter {

void WriteTexturedOBJ(const std::filesystem::path& path, std::span<const MeshToExport> meshes,
                      std::span<const uint8_t> atlasPng, const std::string& name);

}  // namespace ExporterImporter
