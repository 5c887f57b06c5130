/*
 * Redraws stored tubes through the same begin, continue and finish calls as a drawn stroke, and
 * counts those for which finishing returned a record.
 */
#include "editing/FreeformTools.h"

int FreeformTools::RebuildShapes(std::span<const Database::FreeformShape> shapes) {
    int drawn = 0;
    for (const Database::FreeformShape& shape : shapes) {
        if (shape.polylinePoints.empty()) continue;
        const PolylinePoint& first = shape.polylinePoints.front();
        BeginNewShape(first.position, first.radius, shape.colorCode, shape.shape);
        for (size_t i = 1; i < shape.polylinePoints.size(); ++i) {
            const PolylinePoint& p = shape.polylinePoints[i];
            // A stored point has a single position, so it serves as both positions of the step.
            ContinueNewShape(p.position, p.position, p.radius);
        }
        if (FinishNewShape()) ++drawn;
    }
    return drawn;
}
