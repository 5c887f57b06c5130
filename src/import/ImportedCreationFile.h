#pragma once
// The creation file of an imported model, made from its cells: the block entries in the file's order (x
// outermost, then y, then z) in pieces of some thousands of cells, each compressed on a thread of its own
// into a gzip member of its own (gzip readers join a file's members, the creation reader among them) and
// written in order. Only a few pieces are in hand at once, so an import holds the model's cells and those
// pieces, never the creation as a list of blocks or its whole document.
#include <filesystem>

#include "import/PlacedModel.h"

namespace importing {

// Writes `path` (synced). Throws formats::IOError.
void WriteImportedCreationFile(const std::filesystem::path& path, const PlacedModel& model);

}  // namespace importing
