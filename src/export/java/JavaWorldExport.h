#pragma once
// The Java Edition world export ("javaworld"): a ZIP archive of one world folder, named after the
// creation, that the game lists as a saved world once it is unpacked into its "saves" folder:
//   <name>/level.dat            the world's settings (JavaLevelDat.h), named after the creation
//   <name>/icon.png             the creation's picture, 64 x 64, when it has one
//   <name>/region/r.<x>.<z>.mca the chunk columns the creation stands in (JavaWorldChunks.h)
// The creation stands on the superflat ground at the spawn (JavaWorldPlacement.h). Written for Java
// Edition 1.21.4 (data version kJavaDataVersion, 4189); newer releases upgrade it when they open it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/Block.h"

namespace ExporterImporter {

// The world folder's name inside the archive (the creation's name made safe for a file name).
std::string JavaWorldFolderName(const std::optional<std::string>& creationName);

// A picture file made the world's icon: cropped to its middle square and scaled to 64 x 64 pixels, as
// the game's world list shows icons. None, with a warning, when the file is not a regular file (a link
// is not followed) of at most 8 MiB that decodes as a picture.
std::optional<std::vector<uint8_t>> JavaWorldIcon(const std::string& pictureFile);

// Writes the archive to `path` (replaced only once it is complete; see formats::OutputFile); a creation
// with no blocks is the bare superflat world. Throws formats::FormatError for a build size outside 1 to
// 256 or a kind outside the palette, and formats::IOError when writing fails.
void WriteJavaWorld(const std::filesystem::path& path, std::span<const PositionBlock> blocks, int size,
                    const std::optional<std::string>& creationName,
                    const std::optional<std::string>& iconFile);

}  // namespace ExporterImporter
