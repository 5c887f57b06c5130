#pragma once
// A box of a Minecraft world as a model to import: a Java world (its folder, or a zip of it) or a Bedrock
// world (its folder, or a ".mcworld"). Without a box given, the box is the space around the spawn: 128
// blocks along x and z centred on it, 128 up from the spawn's height (Bedrock worlds that leave the
// height to the game: from 64), cut down to the blocks it holds; the ground under the spawn stays out.
#include <filesystem>
#include <optional>
#include <string>

#include "import/ForeignModel.h"
#include "import/world/WorldBox.h"
#include "import/world/WorldFiles.h"

namespace importing {

inline constexpr int kDefaultBoxSide = 128;
inline constexpr int kDefaultBoxFloor = 64;  // when the world gives no spawn height

struct WorldModel {
    WorldKind kind = WorldKind::Java;
    ForeignModel model;
    std::string description;  // "Java world, the box from ... to ... (around the spawn, cut to its blocks)"
};

// Throws formats::FormatError (no world, a damaged one, a box larger than a creation, a box without blocks)
// and formats::IOError.
WorldModel ReadWorld(const std::filesystem::path& world, const std::optional<WorldBox>& box);

}  // namespace importing
