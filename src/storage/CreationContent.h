#pragma once
// What a creation file holds, as plain values: the blocks, the build volume's size and the freeform
// shapes. The reader fills these; the writer takes them. Freeform points are in scene space: the caller
// carries each shape object's points through its transform before writing, and builds new shape objects
// at identity placement from what it reads.
#include <vector>

#include "model/Block.h"
#include "model/ColorCode.h"
#include "model/FreeformShapeData.h"
#include "model/Vector3i.h"

namespace Database {

// One freeform tube: one record per shape, in the order the shapes were found in the scene.
struct FreeformShape {
    ::ColorCode colorCode = ::ColorCode::ConcreteRed;
    PolylineShape shape = PolylineShape::Hexagon;
    std::vector<PolylinePoint> polylinePoints;
    bool operator==(const FreeformShape&) const = default;
};

struct CreationContent {
    std::vector<PositionBlock> activeBlocks;  // in file order
    Vector3i size;
    std::vector<FreeformShape> shapes;
    bool operator==(const CreationContent&) const = default;
};

}  // namespace Database
