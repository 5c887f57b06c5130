#pragma once
// The freeform tubes of a creation as the creation file's shape records. Saving carries each point
// through its tube object's current placement into scene space (a tube moved or turned after it was drawn
// is saved where it is seen); loading draws them again (FreeformTools::RebuildShapes).
#include <span>
#include <vector>

#include "storage/CreationContent.h"

namespace engine {
class GameObject;
}

namespace ShapeRecords {

// One record per active object tagged "Polyline" that carries a Polyline, in `root` and below it, depth
// first in sibling order: so erased (hidden) tubes are not saved.
std::vector<Database::FreeformShape> FromScene(const engine::GameObject& root);

}  // namespace ShapeRecords
