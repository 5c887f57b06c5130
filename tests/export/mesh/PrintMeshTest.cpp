// The print mesh judged by PrusaSlicer and admesh: each fixture shows one fault that the display meshes
// have for a printer (blocks touching along an edge or at a corner, a cavity, chunk borders, a tube
// through blocks), and every featured creation; the print STL and the 3MF of each must be closed,
// manifold and need no repair, with the blocks' volume.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "export/mesh/PrintMesh.h"
#include "export/support/ExportRuns.h"
#include "support/BuildTree.h"
#include "support/Files.h"
#include "support/Run.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace ExporterImporter::test;
using ExporterImporter::BuildPrintMesh;
using ExporterImporter::CellGrid;

std::vector<PositionBlock> Box(int x0, int y0, int z0, int x1, int y1, int z1, bool hollow = false) {
    std::vector<PositionBlock> blocks;
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y)
            for (int z = z0; z < z1; ++z) {
                const bool inside = x > x0 && x < x1 - 1 && y > y0 && y < y1 - 1 && z > z0 && z < z1 - 1;
                if (!hollow || !inside) blocks.push_back({ColorCode::Stone, x, y, z});
            }
    return blocks;
}

std::vector<PositionBlock> Joined(std::vector<PositionBlock> a, const std::vector<PositionBlock>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Cells whose coordinates add up to an even number: every cell touches its neighbours only along edges
// and at corners.
std::vector<PositionBlock> Checkerboard(int side) {
    std::vector<PositionBlock> blocks;
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            for (int z = 0; z < side; ++z)
                if ((x + y + z) % 2 == 0) blocks.push_back({ColorCode::GoldBlock, x, y, z});
    return blocks;
}

// Two cells touching along an edge that are also joined round both ends of it, above and below: a
// ring of blocks closing on itself along that edge.
std::vector<PositionBlock> RingClosingOnAnEdge() {
    std::vector<PositionBlock> blocks = {{ColorCode::Stone, 4, 4, 4}, {ColorCode::Stone, 5, 5, 4}};
    for (const int z : {3, 5})
        for (const auto& [x, y] : {std::pair{4, 4}, {5, 4}, {5, 5}})
            blocks.push_back({ColorCode::Dirt, x, y, z});
    return blocks;
}

Database::FreeformShape TubeThroughTheWall() {
    Database::FreeformShape tube;
    tube.colorCode = ColorCode::ConcreteBlue;
    tube.shape = PolylineShape::Hexagon;
    // The wall's cells 5..10 across x, 0..5 up y at z cell 8 span x -0.375..0.375, y -1..-0.25,
    // z 0..0.125 in creation space; the tube runs through it along z and bends above.
    tube.polylinePoints = {
        {{0.0f, -0.6f, -0.3f}, 0.08f}, {{0.0f, -0.6f, 0.4f}, 0.08f}, {{0.2f, -0.3f, 0.6f}, 0.06f}};
    return tube;
}

// A tube of one point (its two caps, a lens) and one that turns sharply back on itself.
std::vector<Database::FreeformShape> LensAndHairpin() {
    Database::FreeformShape lens, hairpin;
    lens.shape = PolylineShape::Circle;
    lens.polylinePoints = {{{-0.5f, 0.2f, 0.0f}, 0.1f}};
    hairpin.shape = PolylineShape::Star;
    hairpin.colorCode = ColorCode::ConcreteYellow;
    hairpin.polylinePoints = {
        {{0.0f, 0.0f, 0.0f}, 0.05f}, {{0.4f, 0.0f, 0.0f}, 0.05f}, {{0.05f, 0.02f, 0.0f}, 0.05f}};
    return {lens, hairpin};
}

struct Fixture {
    const char* name;
    std::vector<PositionBlock> blocks;
    int size;
    int parts;  // closed surfaces PrusaSlicer finds
    std::vector<Database::FreeformShape> tubes = {};
};

double CellVolume(int size) {
    return std::pow(100.0 / size, 3);
}

TEST(PrintMesh, FixturesOfEachFaultArePrintable) {
    const Fixture fixtures[] = {
        {"one block", {{ColorCode::Stone, 3, 0, 5}}, 16, 1},
        {"blocks touching along an edge", {{ColorCode::Stone, 3, 3, 3}, {ColorCode::Stone, 4, 4, 3}}, 16, 2},
        {"blocks touching at a corner", {{ColorCode::Stone, 3, 3, 3}, {ColorCode::Glass, 4, 4, 4}}, 16, 2},
        {"ring closing on an edge", RingClosingOnAnEdge(), 16, 1},
        {"checkerboard", Checkerboard(4), 16, 32},
        // The cavity's surface is a second closed surface, facing inward.
        {"hollow box", Box(2, 0, 2, 9, 7, 9, true), 16, 2},
        // 40 cells: the slab crosses the chunk borders at 16 and 32 on x and z.
        {"across chunks", Box(3, 2, 10, 37, 5, 34), 40, 1},
        {"water and stairs of touching blocks",
         Joined(Box(0, 0, 0, 4, 1, 4), {{ColorCode::Water, 4, 1, 4}, {ColorCode::Water, 5, 2, 5}}), 16, 3},
        {"tube through a wall", Box(5, 0, 8, 11, 6, 9), 16, 2, {TubeThroughTheWall()}},
        {"a lens and a hairpin", {}, 16, 2, LensAndHairpin()},
    };
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        test_support::TempFolder folder;
        WriteCreation(folder / "creation", f.blocks, f.size, f.tubes);
        ExportWithCommandLine("stl-print", folder / "creation", folder / "print.stl");
        ExportWithCommandLine("3mf", folder / "creation", folder / "print.3mf");

        const AdmeshExact admesh = AdmeshExactCheck(folder / "print.stl");
        EXPECT_EQ(admesh.disconnectedFacets, 0);
        EXPECT_EQ(admesh.backwardsEdges, 0);
        const double blocks = static_cast<double>(f.blocks.size()) * CellVolume(f.size);
        // A tube adds its own volume (it overlaps the blocks it passes through); admesh measures it too.
        const double volume = f.tubes.empty() ? blocks : admesh.volume;
        if (!f.tubes.empty()) {
            EXPECT_GT(volume, blocks + 1e-3);
        }
        ExpectPrintable(PrusaSlicerInfo(folder / "print.stl"), f.parts, volume);
        ExpectPrintable(PrusaSlicerInfo(folder / "print.3mf"), f.parts, volume);
    }
}

TEST(PrintMesh, EveryFeaturedCreationIsPrintable) {
    const fs::path featured = test_support::BuiltAssetFolder() / "FeaturedModels";
    test_support::TempFolder out;
    int judged = 0;
    for (const auto& entry : fs::directory_iterator(featured)) {
        if (!fs::exists(entry.path() / "Data.brixmold")) continue;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const test_support::RunResult info = test_support::RunProgram(
            {test_support::CubeharborExecutable().string(), "info", entry.path().string()});
        ASSERT_EQ(info.exitCode, 0) << info.err;
        const nlohmann::json facts = nlohmann::json::parse(info.out);
        const fs::path stl = out / (name + ".stl"), threeMf = out / (name + ".3mf");
        ExportWithCommandLine("stl-print", entry.path(), stl);
        ExportWithCommandLine("3mf", entry.path(), threeMf);

        const AdmeshExact admesh = AdmeshExactCheck(stl);
        EXPECT_EQ(admesh.disconnectedFacets, 0);
        EXPECT_EQ(admesh.backwardsEdges, 0);
        const double blocks = facts["blocks"].get<double>() * CellVolume(facts["size"][0].get<int>());
        const double volume = facts["shapes"].get<int>() == 0 ? blocks : admesh.volume;
        EXPECT_GE(volume, blocks * (1 - 1e-4));
        const SlicerInfo fromStl = PrusaSlicerInfo(stl);
        const int parts = static_cast<int>(fromStl.Number("number_of_parts"));
        EXPECT_GE(parts, 1);
        ExpectPrintable(fromStl, parts, volume);
        // The 3MF holds the same solid: the same parts, size and volume.
        const SlicerInfo fromPackage = PrusaSlicerInfo(threeMf);
        ExpectPrintable(fromPackage, parts, volume);
        for (const char* size : {"size_x", "size_y", "size_z"})
            EXPECT_NEAR(fromPackage.Number(size), fromStl.Number(size), 1e-3) << size;
        ++judged;
    }
    EXPECT_EQ(judged, 17);
}

// The display mesh's per-block faces are not kept: a plain 8-cell cube's faces become a few strips.
TEST(PrintMesh, CoplanarFacesAreMerged) {
    CellGrid cells(16);
    for (const PositionBlock& b : Box(0, 0, 0, 8, 8, 8))
        cells.Set(b.Position().x, b.Position().y, b.Position().z, b.ColorCode());
    const ExporterImporter::PrintMesh mesh =
        BuildPrintMesh(cells, engine::Vector3(-1.0f), engine::Vector3(2.0f / 16), {});
    EXPECT_EQ(mesh.bodies, 1u);
    EXPECT_LT(mesh.triangles.size(), 6u * 8 * 8 * 2 / 3);
    EXPECT_NEAR(ExporterImporter::EnclosedVolume(mesh), 512 * CellVolume(16), 1e-3);
}

// Merged faces of one kind only, so each triangle has one kind's colour; the volume stays the cells'.
TEST(PrintMesh, ColouredFacesKeepTheirKinds) {
    CellGrid cells(8);
    for (int x = 0; x < 4; ++x)
        for (int z = 0; z < 4; ++z) cells.Set(x, 0, z, x < 2 ? ColorCode::Stone : ColorCode::GoldBlock);
    const auto merged = BuildPrintMesh(cells, engine::Vector3(-1.0f), engine::Vector3(0.25f), {});
    const auto coloured = BuildPrintMesh(cells, engine::Vector3(-1.0f), engine::Vector3(0.25f), {},
                                         {.mergeAcrossKinds = false});
    EXPECT_GT(coloured.triangles.size(), merged.triangles.size());
    ASSERT_EQ(coloured.colorNames.size(), 2u);
    EXPECT_EQ(coloured.colorNames[0], "Stone");
    EXPECT_EQ(coloured.colorNames[1], "GoldBlock");
    // Every coloured triangle lies on one side of x = 2 cells (export x = 50 * (-1 + 2 * 0.25) = -25).
    for (size_t i = 0; i < coloured.triangles.size(); ++i) {
        float least = 1e9f, most = -1e9f;
        for (uint32_t v : coloured.triangles[i]) {
            least = std::min(least, coloured.vertices[v].x);
            most = std::max(most, coloured.vertices[v].x);
        }
        EXPECT_EQ(coloured.materials[i], most <= -25.0f ? 0 : 1) << least << " .. " << most;
    }
    EXPECT_NEAR(ExporterImporter::EnclosedVolume(coloured), ExporterImporter::EnclosedVolume(merged), 1e-3);
}

}  // namespace
