#pragma once
// The print mesh's files: the binary STL the print service takes ("stl-print") and a 3MF package. Both
// are turned as the print service wants them (the creation's up is +z) and use the STL's units: the
// build cube is 100 wide, read as millimetres. Written complete or not at all (formats::IOError).
#include <filesystem>
#include <string>

#include "export/mesh/PrintMesh.h"

namespace ExporterImporter {

void WritePrintSTL(const std::filesystem::path& path, const PrintMesh& mesh);

// A 3MF package (core specification, unit millimetre): one object holding every body, its triangles
// coloured through a base-materials group with one material per block kind (and per tube colour).
// `title` becomes the model's Title metadata.
void Write3MF(const std::filesystem::path& path, const PrintMesh& mesh, const std::string& title);

}  // namespace ExporterImporter
