#pragma once
// Independent judges of the mesh, print and viewer files: PrusaSlicer's own check (`prusa-slicer --info`,
// Debian package prusa-slicer), admesh's exact check (Debian package admesh), Khronos's glTF validator
// and @gltf-transform/core (tests/judges/gltf-check.mjs), assimp (Debian package assimp-utils), and what a
// binary STL holds, to compare with.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace test_support {

// The "key = value" lines `prusa-slicer --info` prints of a model file: manifold, open_edges,
// edges_fixed, facets_reversed, backwards_edges, number_of_parts, volume, size_x ... (absent keys are
// what PrusaSlicer did not have to mention: nothing to repair). The test fails when it cannot read the file.
struct SlicerInfo {
    std::map<std::string, std::string> values;
    std::string Get(const std::string& key) const {
        const auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
    double Number(const std::string& key) const;
};
SlicerInfo PrusaSlicerInfo(const std::filesystem::path& file);

// What admesh's exact check (-e: only edges whose corners match exactly are joined) reports.
struct AdmeshExact {
    int facets = -1;
    int disconnectedFacets = -1;
    int backwardsEdges = -1;
    double volume = 0;
};
AdmeshExact AdmeshExactCheck(const std::filesystem::path& stl);

// PrusaSlicer found one closed, consistently wound surface per part without repairing anything.
void ExpectManifoldUnrepaired(const SlicerInfo& info);
// And with the given number of parts and `volume` within a relative 1e-4.
void ExpectPrintable(const SlicerInfo& info, int parts, double volume);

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

// A screen's 3MF, GLB and textured OBJ archive, each read by its judge: PrusaSlicer finds the 3MF manifold
// with nothing to repair, the glTF validator finds nothing wrong in the GLB, and assimp reads the archive's
// OBJ (unpacked into `scratch`) with the blocks' textured material.
void ExpectPrintAndViewerFiles(const std::filesystem::path& threeMf, const std::filesystem::path& glb,
                               const std::filesystem::path& texturedArchive,
                               const std::filesystem::path& scratch);

}  // namespace test_support
