#include "freeform/ShapeRecords.h"

#include "editing/FreeformTools.h"
#include "engine/GameObject.h"
#include "freeform/Polyline.h"

namespace ShapeRecords {

std::vector<Database::FreeformShape> FromScene(const engine::GameObject& root) {
    std::vector<Database::FreeformShape> records;
    for (const Polyline* tube : root.GetComponentsInChildren<Polyline>(false)) {
        const engine::GameObject& object = tube->gameObject();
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

int Rebuild(FreeformTools& tools, std::span<const Database::FreeformShape> shapes) {
    int drawn = 0;
    for (const Database::FreeformShape& shape : shapes) {
        if (shape.polylinePoints.empty()) continue;
        const PolylinePoint& first = shape.polylinePoints.front();
        tools.BeginNewShape(first.position, first.radius, shape.colorCode, shape.shape);
        for (size_t i = 1; i < shape.polylinePoints.size(); ++i) {
            const PolylinePoint& p = shape.polylinePoints[i];
            tools.ContinueNewShape(p.position, p.position, p.radius);
        }
        // Loading is not an edit: its records never reach the undo stack.
        if (tools.FinishNewShape()) ++drawn;
    }
    return drawn;
}

}  // namespace ShapeRecords
