#pragma once
// The freeform tubes of the model scripts: points written in cells, rounded into smooth strokes and
// carried into the creation space the creation file stores them in (the build cube spans -1 to 1).
#include <vector>

#include "model/ColorCode.h"
#include "model/FreeformShapeData.h"
#include "model/Vector3i.h"
#include "storage/CreationContent.h"

namespace content {

struct TubePoint {
    engine::Vector3 cell;  // in cells; (0, 0, 0) is the centre of the first cell
    float radius;          // in cells
};

// A Catmull-Rom curve through the points with `steps` pieces between two neighbours (1 keeps the
// points as they are); radii follow linearly.
std::vector<TubePoint> Smoothed(const std::vector<TubePoint>& points, int steps);

// Cell centres and radii of a model of `size` as creation-space points: cell centre c lies at
// -1 + 2 (c + 0.5) / size along each axis.
Database::FreeformShape ToCreationSpace(const std::vector<TubePoint>& points, const Vector3i& size,
                                        ColorCode kind, PolylineShape shape);

}  // namespace content
