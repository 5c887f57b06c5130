#pragma once
// The steps of BuildPrintMesh that work on whole bodies (PrintMeshBodies.cpp).
#include <cstddef>
#include <span>

#include "export/mesh/PrintMesh.h"

namespace ExporterImporter {

// Orders the triangles from `firstTriangle` on body by body (bodies being the sets of triangles joined
// through shared vertices), keeping their order within a body, and counts the bodies.
void GroupByBody(PrintMesh& mesh, size_t firstTriangle);

// Where two sheets touch along an edge, four triangles share its two corner positions. A reader that joins
// facets by their corners (an STL reader) pairs them in file order, the first two and the last two; this
// orders the triangles so that each edge's first two are one sheet's pair.
void OrderTouchingPairs(PrintMesh& mesh);

// Each tube mesh welded (corners at the same place become one vertex) into a closed body of its own, wound
// outward, in the tube's colour. Throws formats::FormatError for a tube that does not close.
void AddTubeShells(PrintMesh& mesh, std::span<const ExporterImporter::MeshToExport> tubes);

}  // namespace ExporterImporter
