/*
 * Each call works out every marker's position afresh from its resting entry, so nothing has to be
 * restored when a touch ends.
 */
#include "engine/PointerMarkers.h"

#include "engine/GameObject.h"
#include "engine/Input.h"

namespace engine {

void PlacePointerMarkers(const std::vector<GameObject*>& markers, const std::vector<Vector3>& rest,
                         bool show) {
    for (size_t i = 0; i < markers.size() && i < rest.size(); ++i) {
        GameObject* marker = markers[i];
        if (!marker) continue;
        Vector3 at = rest[i];
        // Touches are tested first, so marker 0 follows the mouse only while no finger is down.
        if (show && static_cast<int>(i) < Input::touchCount())
            at = Vector3(Input::GetTouch(static_cast<int>(i)).position, at.z);
        else if (show && i == 0 && Input::GetMouseButton(0))
            at = Vector3(Input::mousePosition(), at.z);
        marker->transform().SetPosition(at);
    }
}

}  // namespace engine
