#pragma once
// The name a Bedrock world shows in the game's list of worlds: the "LevelName" string of its level.dat
// and the file "levelname.txt" beside it. The archive keeps its own file name ("Cubeharbor.mcworld");
// only what the game lists changes.
#include <filesystem>
#include <optional>
#include <string>

namespace ExporterImporter {

// The most characters of a creation's name a world takes; the game's list shows about this many.
inline constexpr size_t kMaxWorldNameCharacters = 64;

// A creation's name as a world's name: control characters become spaces, blanks at the ends go, and at
// most kMaxWorldNameCharacters UTF-8 characters are kept. Nothing for an absent or blank name (the world
// keeps the template's).
std::optional<std::string> WorldNameOf(const std::optional<std::string>& creationName);

// Names the world in `worldFolder`: rewrites "LevelName" in level.dat (the 8-byte header's length
// follows) and writes levelname.txt. Every tag before "LevelName" keeps its bytes and place, so the
// last-played time stays at its fixed offset; a level.dat that does not keep its name after the
// last-played time, or has no such tag, is refused. Throws formats::IOError and formats::FormatError.
void NameWorld(const std::filesystem::path& worldFolder, const std::string& name);

}  // namespace ExporterImporter
