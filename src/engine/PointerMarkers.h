#pragma once
// Touch pointers, the markers a screen draws where fingers are (for showing someone else what is being
// tapped): while shown, marker i follows touch i and marker 0 also follows the mouse while its button is
// held; every other marker goes back to where it rests. Positions are screen pixels; a marker keeps the
// depth (z) it rests at.
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

// `rest` holds each marker's resting position (as recorded when its screen started); markers beyond it,
// and missing ones, are left alone.
void PlacePointerMarkers(const std::vector<GameObject*>& markers, const std::vector<Vector3>& rest,
                         bool show);

}  // namespace engine
