#pragma once
// The judges of the viewers' formats: Khronos's glTF validator and @gltf-transform/core
// (tests/judges/gltf-check.mjs) for the GLB, assimp for the textured OBJ, and what our plain STL of the
// same creation holds, to compare with.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace ExporterImporter::test {

// One report per file: errors, warnings, infos, messages, triangles, min, max, textures. The test fails
// when the judge is not installed or cannot read a file.
std::vector<nlohmann::json> GltfJudge(const std::vector<std::filesystem::path>& files);

// The facets of a binary STL that have a direction (a normal other than zero), and the corners' bounds.
struct StlFacts {
    size_t facetsWithNormal = 0;
    engine::Vector3 minimum{0.0f}, maximum{0.0f};
};
StlFacts ReadStlFacts(const std::filesystem::path& stl);

// `assimp info -r` of a file: its whole report (the test fails when assimp cannot import it).
std::string AssimpReport(const std::filesystem::path& file);

}  // namespace ExporterImporter::test
