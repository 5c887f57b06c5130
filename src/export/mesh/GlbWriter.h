#pragma once
// Binary glTF 2.0 (.glb) of the displayed meshes, for 3D programs and phone AR viewers: the block chunks'
// per-face meshes textured from the block atlas (embedded as PNG, sampled nearest so blocks stay crisp,
// shaded by their vertex colours), transparent kinds in a blended primitive of their own, and the tubes in
// their kinds' colours. Y is up; positions are in metres at the print size, 1 mm of the STL being 1 mm:
// the build cube is 0.1 m wide. Written complete or not at all (formats::IOError).
#include <cstdint>
#include <filesystem>
#include <span>

#include "export/mesh/MeshCorners.h"

namespace ExporterImporter {

// glTF metres per export unit (the STL's millimetres).
inline constexpr float kGlbMetresPerUnit = 0.001f;

void WriteGLB(const std::filesystem::path& path, std::span<const MeshToExport> meshes,
              std::span<const uint8_t> atlasPng);

}  // namespace ExporterImporter
