/*
 * Gathers the four scene planes into one list, through which they can be hidden together.
 */
#include "editing/ActivitySurfaces.h"

#include "editing/ActivitySurface.h"

void ActivitySurfaces::Awake() {
    freeSurface_ = freeSurface;
    axisSurfaceX_ = axisSurfaceX;
    axisSurfaceY_ = axisSurfaceY;
    axisSurfaceZ_ = axisSurfaceZ;
    activitySurfaces = {freeSurface_, axisSurfaceX_, axisSurfaceY_, axisSurfaceZ_};
}

void ActivitySurfaces::HideSurfaces(const ActivitySurface* exception) {
    // Entries are null before Awake and for planes the scene leaves unset, so those are skipped.
    for (ActivitySurface* surface : activitySurfaces)
        if (surface && surface != exception && surface->Visible()) surface->SetVisible(false);
}
