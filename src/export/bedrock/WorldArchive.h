#pragma once
// The ".mcworld" archive: a world folder zipped with its files at the archive root, which the game
// imports when the file is opened.
#include <optional>
#include <string>

namespace ExporterImporter {

// Writes temporary cache folder + "/" + compressedFilename + ".mcworld" from every file below the folder
// `sourcePath` (deflate level 7, entries named by their paths relative to the folder, no folder entries,
// stamped with the time of packing) and returns its path. On any error logs "Compression/Decompression
// error: " and the message and returns nothing; an earlier archive of that name is then left as it was.
std::optional<std::string> CompressionHandlerMCWorld(const std::string& sourcePath,
                                                     const std::string& compressedFilename);

}  // namespace ExporterImporter
