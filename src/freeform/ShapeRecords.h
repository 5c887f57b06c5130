#pragma once
// The freeform tubes of a creation as the creation file's shape records, and back. Saving carries each
// point through its tube object's current placement into scene space (a tube moved or turned after it was
// drawn is saved where it is seen); loading draws every tube again through the freeform tools, from its
// first point through the others, and drops the undo records that drawing makes.
#include <span>
#include <vector>

#include "storage/CreationContent.h"

namespace engine {
class GameObject;
}
class FreeformTools;

namespace ShapeRecords {

// One record per active object tagged "Polyline" that carries a Polyline, in `root` and below it, depth
// first in sibling order: so erased (hidden) tubes are not saved.
std::vector<Database::FreeformShape> FromScene(const engine::GameObject& root);

// Draws each record as a new tube; a record without points makes none. Returns how many were drawn.
int Rebuild(FreeformTools& tools, std::span<const Database::FreeformShape> shapes);

}  // namespace ShapeRecords
