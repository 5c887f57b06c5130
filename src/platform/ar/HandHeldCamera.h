#pragma once
// The simulated phone in the user's hand: where it is aimed (yaw and pitch, which the user changes) and
// the small sway of a hand holding it still, drawn once from the shared random generator so a seeded run
// sways the same way every time.
#include <array>

#include "engine/Math.h"

namespace platform::ar {

class HandHeldCamera {
  public:
    // Draws the sway from engine::Random.
    HandHeldCamera(const engine::Vector3& eye, float yawDegrees, float pitchDegrees);

    // Turns the aim; pitch (positive looks down) stays within what a wrist does.
    void Turn(float yawDegrees, float pitchDegrees);
    void Advance(float deltaTime) { time_ += deltaTime; }

    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    // The pose with the sway.
    engine::Vector3 position() const;
    engine::Quaternion rotation() const;

    static constexpr float kMinPitch = -60.0f, kMaxPitch = 85.0f;

  private:
    // One slow wave per degree of freedom: yaw, pitch, roll, x, y, z.
    struct Wave {
        float frequency = 0.0f, phase = 0.0f;
    };
    float Sway(int axis) const;
    engine::Vector3 eye_;
    float yaw_, pitch_;
    float time_ = 0.0f;
    std::array<Wave, 6> waves_{};
};

}  // namespace platform::ar
