#pragma once
// The four working planes of a creation: the free plane and the three axis planes, with the handles
// that drag the axis planes layer by layer.
#include <array>
#include <vector>

#include "engine/Component.h"

class ActivitySurface;
class SurfaceHandle;

class ActivitySurfaces : public engine::Component {
  public:
    // Scene data, copied into the properties in Awake. Not owned.
    ActivitySurface* freeSurface = nullptr;
    ActivitySurface* axisSurfaceX = nullptr;
    ActivitySurface* axisSurfaceY = nullptr;
    ActivitySurface* axisSurfaceZ = nullptr;
    std::vector<SurfaceHandle*> surfaceHandlesX;
    std::vector<SurfaceHandle*> surfaceHandlesY;
    std::vector<SurfaceHandle*> surfaceHandlesZ;
    // [free, x, y, z], built in Awake.
    std::array<ActivitySurface*, 4> activitySurfaces{};

    void Awake() override;

    ActivitySurface* FreeSurface() const { return freeSurface_; }
    ActivitySurface* AxisSurfaceX() const { return axisSurfaceX_; }
    ActivitySurface* AxisSurfaceY() const { return axisSurfaceY_; }
    ActivitySurface* AxisSurfaceZ() const { return axisSurfaceZ_; }

    // Hides (with a fade) every visible plane other than `exception`.
    void HideSurfaces(const ActivitySurface* exception = nullptr);

  private:
    ActivitySurface* freeSurface_ = nullptr;
    ActivitySurface* axisSurfaceX_ = nullptr;
    ActivitySurface* axisSurfaceY_ = nullptr;
    ActivitySurface* axisSurfaceZ_ = nullptr;
};
