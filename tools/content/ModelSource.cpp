/*
 * Stores a model as a flat array with one kind per cell, and turns it into the block list, size
 * and tubes of a creation. Drawing goes through Set, which throws outside the box, while At
 * answers Clear there. TurnedHalfRound works on the finished content, not on the cells.
 */
#include "content/ModelSource.h"

#include <stdexcept>

namespace content {

ModelSource::ModelSource(const Vector3i& size)
    : size_(size), cells_(static_cast<size_t>(size.x) * size.y * size.z, ColorCode::Clear) {
    if (size.x < 1 || size.y < 1 || size.z < 1)
        throw std::invalid_argument("a model needs a size of at least 1");
}

// z runs fastest, then y, then x: in a 4 x 5 x 6 box, cell (1, 2, 3) is at (1 * 5 + 2) * 6 + 3 =
// 45. The cell must be inside, or the index may hit another cell.
size_t ModelSource::Index(const Vector3i& cell) const {
    return (static_cast<size_t>(cell.x) * size_.y + cell.y) * size_.z + cell.z;
}

ColorCode ModelSource::At(const Vector3i& cell) const {
    return Contains(cell) ? cells_[Index(cell)] : ColorCode::Clear;
}

void ModelSource::Set(const Vector3i& cell, ColorCode kind) {
    if (!Contains(cell)) throw std::out_of_range("cell outside the model");
    cells_[Index(cell)] = kind;
}

std::vector<PositionBlock> ModelSource::Blocks() const {
    std::vector<PositionBlock> blocks;
    for (int x = 0; x < size_.x; ++x)
        for (int y = 0; y < size_.y; ++y)
            for (int z = 0; z < size_.z; ++z)
                if (const ColorCode kind = cells_[Index({x, y, z})]; kind != ColorCode::Clear)
                    blocks.emplace_back(kind, x, y, z);
    return blocks;
}

Database::CreationContent ModelSource::Content() const {
    return {Blocks(), size_, tubes};
}

Database::CreationContent TurnedHalfRound(const Database::CreationContent& content) {
    Database::CreationContent turned = content;
    const Vector3i& s = content.size;
    // Cells count from 0, hence the -1: with a size of 16, x 3 becomes 12.
    for (PositionBlock& b : turned.activeBlocks)
        b.SetPosition({s.x - 1 - b.Position().x, b.Position().y, s.z - 1 - b.Position().z});
    // The creation space is centred on the box, so the turn negates x and z.
    for (Database::FreeformShape& tube : turned.shapes)
        for (PolylinePoint& p : tube.polylinePoints)
            p.position = {-p.position.x, p.position.y, -p.position.z};
    return turned;
}

}  // namespace content
