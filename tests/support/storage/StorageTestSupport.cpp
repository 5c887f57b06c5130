/*
 * Gives storage tests their own engine folders, a way to list what was written, and a sample
 * creation to store. ScopedStore sets the engine's paths for its lifetime.
 */
#include "support/storage/StorageTestSupport.h"

#include <algorithm>

#include "engine/Assets.h"
#include "engine/Paths.h"

namespace storage::test {

ScopedStore::ScopedStore() {
    fs::create_directories(Assets());
    engine::Paths::SetPersistentDataPath(Data());
    engine::Paths::SetTemporaryCachePath(Cache());
    engine::Assets::SetRoot(Assets());
}

ScopedStore::~ScopedStore() {
    // The paths are emptied, not put back to earlier values, so lifetimes of two stores must not
    // overlap.
    engine::Paths::SetPersistentDataPath({});
    engine::Paths::SetTemporaryCachePath({});
    engine::Assets::SetRoot({});
}

std::vector<std::string> ListTree(const fs::path& folder) {
    std::vector<std::string> files;
    // A missing folder lists the same as an empty one.
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(entry.path().lexically_relative(folder).generic_string());
    // Directory iteration has no fixed order; sorting makes lists comparable.
    std::sort(files.begin(), files.end());
    return files;
}

Database::CreationContent SampleCreation() {
    Database::CreationContent creation;
    creation.size = {16, 16, 16};
    // Coordinates 0 and 15 are the lowest and highest in an edge of 16.
    creation.activeBlocks = {{ColorCode::GrassBlock, 0, 0, 0},
                             {ColorCode::BlockOfDiamond, 0, 1, 15},
                             {ColorCode::GlazedTerracottaBlack, 15, 2, 3}};
    creation.shapes = {
        {ColorCode::ConcreteRed,
         PolylineShape::Star,
         {{{0.5f, -0.25f, 1.0f}, 0.125f}, {{0.75f, 2.0f, -1.0f}, 0.5f}}},
        {ColorCode::Water, PolylineShape::Heart, {{{0.0f, 0.0f, 0.0f}, 1.0f}}},
    };
    return creation;
}

}  // namespace storage::test
