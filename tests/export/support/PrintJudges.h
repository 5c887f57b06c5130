#pragma once
// The independent judges of the print files: PrusaSlicer's own check (`prusa-slicer --info`, Debian
// package prusa-slicer) and admesh's exact check (Debian package admesh), and creation folders to export.
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "model/Block.h"
#include "storage/Database.h"

namespace ExporterImporter::test {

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

// PrusaSlicer found one closed, consistently wound surface per part without repairing anything, with the
// given number of parts; and `volume` within a relative 1e-4.
void ExpectPrintable(const SlicerInfo& info, int parts, double volume);

// A creation folder with these blocks, a cube build volume and these tubes.
void WriteCreation(const std::filesystem::path& folder, std::span<const PositionBlock> blocks, int size,
                   std::span<const Database::FreeformShape> tubes = {});

// `cubeharbor export <format> <folder> -o <out>`; the test fails unless it succeeds.
void ExportWithCommandLine(const std::string& format, const std::filesystem::path& folder,
                           const std::filesystem::path& out);

}  // namespace ExporterImporter::test
