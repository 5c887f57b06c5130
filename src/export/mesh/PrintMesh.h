#pragma once
// The mesh a printer gets (the print STL, the print service's upload, the 3MF): built from the cells and
// the tube shapes rather than from the display meshes. Every filled cell counts as a whole cube (water and
// lava too), so the solid's volume is the number of cells times a cell's volume.
//
// The block surface is closed, consistently wound and free of T-junctions; coplanar faces are merged into
// strips, each strip triangulated with exactly the corner points its neighbours need. Where blocks touch
// only along an edge or at a corner, the surface sheets that meet there get a vertex each (see
// PrintMesh.cpp), so every edge joins exactly two triangles of one sheet: manifold, with the volume exact.
// Tubes are not joined with the blocks: each tube is a closed solid of its own (its caps and sides welded
// where they meet), overlapping the blocks it passes through.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "export/mesh/MeshCorners.h"
#include "model/ColorCode.h"

class BlockMatrix;

namespace ExporterImporter {

// The cells of a cube of `size` per side with one empty cell of padding around it, so that every
// neighbour read is in range. Index (x, y, z) of the cube is cell (x + 1, y + 1, z + 1) of the padding.
class CellGrid {
  public:
    explicit CellGrid(int size);
    // The cells of a matrix (its own cells only; the ground beside it is not read).
    static CellGrid Of(const BlockMatrix& matrix);

    int Size() const { return size_; }
    // -1 .. size on each axis.
    ColorCode At(int x, int y, int z) const { return static_cast<ColorCode>(codes_[Index(x, y, z)]); }
    bool Filled(int x, int y, int z) const { return codes_[Index(x, y, z)] != 0; }
    void Set(int x, int y, int z, ColorCode code) { codes_[Index(x, y, z)] = static_cast<uint8_t>(code); }
    size_t CountFilled() const;

  private:
    size_t Index(int x, int y, int z) const {
        const size_t side = static_cast<size_t>(size_) + 2;
        return (static_cast<size_t>(x + 1) * side + static_cast<size_t>(y + 1)) * side +
               static_cast<size_t>(z + 1);
    }
    int size_;
    std::vector<uint8_t> codes_;
};

struct PrintMesh {
    // In export units before the print service's turn and the writers' change of handedness (as the
    // corners of MeshCorners.h), wound counter-clockwise seen from outside.
    std::vector<engine::Vector3> vertices;
    // Body by body: every closed sheet's triangles follow one another, so that a reader that joins STL
    // facets by their corners in file order pairs the four facets of an edge where two sheets touch
    // sheet by sheet.
    std::vector<std::array<uint32_t, 3>> triangles;
    // Per triangle an index into `colors`: the block kind's colour, or the tube's.
    std::vector<uint16_t> materials;
    std::vector<engine::Color> colors;
    std::vector<std::string> colorNames;  // the kind's name, or "Freeform shape"
    size_t bodies = 0;
};

struct PrintMeshOptions {
    // Merge coplanar faces of different kinds (the STL has no colours); otherwise each merged face has
    // one kind, so that its triangles can carry the kind's colour.
    bool mergeAcrossKinds = true;
};

// The blocks placed as their chunk meshes are (the matrix's local position and scale; see Placement::StlObj),
// and the tube meshes (MeshToExport without vertex colours; a mesh with vertex colours is a chunk and is
// skipped, the cells standing for it). Throws formats::FormatError when a tube mesh is not a closed surface.
PrintMesh BuildPrintMesh(const CellGrid& cells, const engine::Vector3& matrixPosition,
                         const engine::Vector3& matrixScale,
                         std::span<const ExporterImporter::MeshToExport> tubes,
                         PrintMeshOptions options = {});

// The enclosed volume (the sum over triangles of the signed tetrahedra to the origin).
double EnclosedVolume(std::span<const engine::Vector3> vertices,
                      std::span<const std::array<uint32_t, 3>> triangles);
inline double EnclosedVolume(const PrintMesh& mesh) {
    return EnclosedVolume(mesh.vertices, mesh.triangles);
}

}  // namespace ExporterImporter
