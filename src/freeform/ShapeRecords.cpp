/*
 * Turns the Polyline components of a scene subtree into storable records, copying colour and
 * cross-section and moving each point from the tube's local space to scene space.
 */
#include "freeform/ShapeRecords.h"

#include "engine/GameObject.h"
#include "freeform/Polyline.h"

namespace ShapeRecords {

std::vector<Database::FreeformShape> FromScene(const engine::GameObject& root) {
    std::vector<Database::FreeformShape> records;
    for (const Polyline* tube : root.GetComponentsInChildren<Polyline>(false)) {
        const engine::GameObject& object = tube->gameObject();
        // A tagged object already marked destroyed is skipped too, even when the search still
        // returns it.
        if (object.tag != Polyline::kTag || object.destroyed()) continue;
        Database::FreeformShape record;
        record.colorCode = tube->ColorCode();
        record.shape = tube->Shape();
        for (const PolylinePoint& p : tube->PolylinePoints())
            record.polylinePoints.push_back({object.transform().TransformPoint(p.position), p.radius});
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace ShapeRecords
