#pragma once
// The desktop's stand-in for a phone's AR service (ARCore, ARKit), so that the AR screen works, looks and
// can be tested without a phone. It films a simulated room (SimulatedRoom.h) with a hand-held camera
// (HandHeldCamera.h) that the user aims by dragging the mouse over the view or with the arrow keys, and
// it finds planes the way a real service does: a surface is found only after the middle of the view has
// rested on it for kSecondsToFind seconds of frames. The camera starts aimed at the floor in front of it,
// so the floor is found two seconds after the session starts unless the user looks away.
//
// Everything random (the hand's sway) comes from the shared generator when the session is made, so a run
// under --seed films the same pictures. The camera image is drawn by the active engine renderer; without
// one (tests) the session tracks and finds planes all the same, with no image.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Scene.h"
#include "platform/ar/ARSession.h"
#include "platform/ar/HandHeldCamera.h"
#include "platform/ar/SimulatedRoom.h"

namespace engine {
class Camera;
}

namespace platform::ar {

class SimulatedARSession : public Session {
  public:
    static constexpr float kSecondsToFind = 2.0f;
    // A phone held at chest height near the back of the room, looking 40 degrees down at the rug.
    static constexpr engine::Vector3 kEye{0.0f, 1.35f, -1.0f};
    static constexpr float kStartYaw = 0.0f, kStartPitch = 40.0f;
    // Field of view along the image's longer side, as a phone's main camera.
    static constexpr float kLongSideFieldOfView = 65.0f;
    // Aiming: degrees per pixel dragged, per press of an arrow key, and per second while one is held.
    static constexpr float kDragDegreesPerPixel = 0.12f, kKeyStepDegrees = 5.0f, kKeyDegreesPerSecond = 45.0f;

    SimulatedARSession();
    ~SimulatedARSession() override;

    // Reads the user's aiming from engine::Input, moves the camera, looks for planes and films the room
    // at the screen's size.
    void Update(float deltaTime) override;
    const CameraFrame& Frame() const override { return frame_; }
    const std::vector<Plane>& Planes() const override { return planes_; }

    HandHeldCamera& camera() { return camera_; }
    const SimulatedRoom& room() const { return room_; }
    // What the middle of the view rests on now.
    std::optional<SimulatedRoom::Sight> Sight() const;
    // How long the view has rested on a surface that is not found yet (0 once it is found).
    float SecondsAimedAt(SimulatedRoom::Surface surface) const;

  private:
    void ReadAiming(float deltaTime);
    void UpdateFrame();
    void Track(float deltaTime);
    void FilmRoom();

    SimulatedRoom room_;
    HandHeldCamera camera_;
    CameraFrame frame_;
    std::vector<Plane> planes_;
    std::array<float, 3> aimed_{};  // by SimulatedRoom::Surface
    std::array<bool, 3> found_{};
    bool dragging_ = false;
    engine::Vector2 lastPointer_{0.0f};
    engine::Scene scene_{"Simulated room"};
    engine::Camera* filmCamera_ = nullptr;
};

}  // namespace platform::ar
