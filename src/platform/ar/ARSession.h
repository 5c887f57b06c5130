#pragma once
// What the AR view needs from the device's AR service, whichever it is: ARCore on Android, ARKit on iOS,
// and on a desktop our own simulated service (SimulatedARSession.h), which stands in for both so that the
// AR screen can be used and tested without a phone.
//
// A session runs while the AR screen is open. Once a frame, Update advances it; then Frame() holds the
// camera image of that frame with the pose and projection it was taken with, and Planes() the horizontal
// surfaces found so far. The session's world is the engine's: metres, y up, the camera looking along its
// +z; poses stay put in it, so objects placed on a plane stay where they were put.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"

namespace engine {
class RenderTexture;
}

namespace platform::ar {

// One frame of the device camera.
struct CameraFrame {
    std::shared_ptr<engine::RenderTexture> image;  // what the camera sees; nullptr until there is one
    engine::Vector3 position{0.0f};                // the camera's pose in the session's world
    engine::Quaternion rotation = engine::kIdentityRotation;
    engine::Matrix4x4 projection{1.0f};  // OpenGL projection of the image (camera space looks along -z)
    int width = 1, height = 1;           // pixels of the view the image fills
    // The device shows its camera behind the app's frame itself (a browser's WebXR session): no image,
    // and the background is left clear for the camera to show through.
    bool seeThrough = false;
};

// A detected horizontal surface facing up: a rectangle around its centre in the plane's own x and z.
struct Plane {
    int id = 0;
    engine::Vector3 center{0.0f};
    engine::Quaternion rotation = engine::kIdentityRotation;  // about the vertical axis only
    engine::Vector2 extents{0.0f};                            // half sizes along its x and z
};

struct Hit {
    engine::Vector3 point{0.0f};
    float distance = 0.0f;  // along the ray from the camera
    int planeId = 0;
};

class Session {
  public:
    virtual ~Session() = default;

    // One frame of `deltaTime` seconds: a new camera image and pose, plane detection moving on.
    virtual void Update(float deltaTime) = 0;
    virtual const CameraFrame& Frame() const = 0;
    virtual const std::vector<Plane>& Planes() const = 0;

    // The nearest detected plane that the ray through `screenPoint` (pixels of the view, origin lower
    // left) meets from above, through the current frame's pose and projection.
    virtual std::optional<Hit> Raycast(engine::Vector2 screenPoint) const;
};

// The ray from the camera through a pixel of the view.
engine::Ray ScreenPointToRay(const CameraFrame& frame, engine::Vector2 screenPoint);
// Where `ray` meets `plane` from above, inside its rectangle.
std::optional<Hit> RaycastPlane(const engine::Ray& ray, const Plane& plane);

// Whether this device offers plane detection: ARKit's world tracking on iOS, an installed ARCore on
// Android; always on a desktop, where the simulated service answers.
bool IsSupported();
// A session of the device's service, or the simulated one on a desktop; nullptr when AR is not supported.
std::unique_ptr<Session> StartSession();

// Tests replace what StartSession and IsSupported answer; an empty factory restores the device's.
using SessionFactory = std::function<std::unique_ptr<Session>()>;
void SetSessionFactory(SessionFactory factory, bool supported = true);

}  // namespace platform::ar
