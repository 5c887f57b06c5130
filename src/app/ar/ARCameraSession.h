#pragma once
// Runs the device's AR session while the AR scene is open, on the scene's main camera: each frame the
// session moves on, the camera takes the pose and projection the camera image was taken with, and the
// image is drawn behind everything the camera sees. So the creation, placed in the session's world,
// stands still in the room while the phone moves.
#include <memory>
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "platform/ar/ARSession.h"

namespace engine {
class Camera;
}

class ARCameraSession : public engine::Component {
  public:
    // Starts the platform's session (platform::ar::StartSession); none when AR is not supported.
    void Awake() override;
    // Before the other components of the scene, so they see this frame's pose.
    void Update() override;

    platform::ar::Session* session() const { return session_.get(); }
    // The nearest detected plane under a pixel of the view; none without a session.
    std::optional<platform::ar::Hit> Raycast(engine::Vector2 screenPoint) const;
    // The middle of the view in pixels.
    engine::Vector2 ScreenCentre() const;

  private:
    void FollowFrame();
    std::unique_ptr<platform::ar::Session> session_;
    engine::Camera* camera_ = nullptr;
};
