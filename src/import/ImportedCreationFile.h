#pragma once
// The creation file of an imported model, written from its grid of cells: the block entries in the file's
// order in pieces of some thousands of cells, each compressed on a thread of its own into a gzip member of
// its own (gzip readers join a file's members, the creation reader among them) and written in order. Only
// a few pieces are in hand at once, so an import never holds the creation as a list of blocks or its whole
// document.
#include <filesystem>

#include "import/CreationGrid.h"

namespace importing {

// Writes `path` (synced). Throws formats::IOError.
void WriteImportedCreationFile(const std::filesystem::path& path, const CreationGrid& grid);

}  // namespace importing
