#pragma once
// The blocks of a box of a Minecraft world, read into a ForeignModel (game coordinates, the box's low
// corner at the model's origin), and the world's spawn. Java Edition worlds from 1.13 on (the Anvil
// region files of the overworld, sections with palettes of block states; before 1.18 under "Level"),
// Bedrock worlds from 1.0 on (the overworld's subchunks in the LevelDB database, any layout the game has
// written). Block states are kept by name, with a Bedrock block's states (the 1.12-era names tell blocks
// apart by them: planks of each wood, concrete of each colour); a Java block's properties never do, and
// are left out so that one block is one line of the import's summary.
//
// Chunks the world does not hold are air. Anything damaged (a region header, a chunk, a database) is a
// formats::FormatError with one line that names it.
#include <functional>
#include <optional>

#include "formats/RandomAccess.h"
#include "formats/worlddb/WorldDbReader.h"
#include "import/ForeignModel.h"
#include "import/world/WorldBox.h"
#include "import/world/WorldFiles.h"

namespace importing {

// The spawn that level.dat gives; none when it gives none the reader takes (a Bedrock spawn height of
// 32767, "the top of the column", comes back as none for y).
struct WorldSpawn {
    int x = 0, z = 0;
    std::optional<int> y;
};
WorldSpawn ReadSpawn(WorldFiles& world);

ForeignModel ReadJavaBox(WorldFiles& world, const WorldBox& box);
// The same from region files given by region coordinates (nullptr: none), which outlive the call.
using RegionSource = std::function<const formats::RandomAccess*(int regionX, int regionZ)>;
ForeignModel ReadJavaRegions(const RegionSource& regions, const WorldBox& box);
ForeignModel ReadBedrockBox(WorldFiles& world, const WorldBox& box);
// The same from the files of a database.
ForeignModel ReadBedrockDatabase(std::unique_ptr<formats::worlddb::DatabaseFiles> database,
                                 const WorldBox& box);

}  // namespace importing
