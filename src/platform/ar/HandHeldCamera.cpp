#include "platform/ar/HandHeldCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Random.h"

namespace platform::ar {
namespace {

// How far a resting hand drifts: degrees for yaw, pitch and roll, metres for the position.
constexpr std::array<float, 6> kAmplitude = {0.5f, 0.4f, 0.3f, 0.006f, 0.004f, 0.006f};

}  // namespace

HandHeldCamera::HandHeldCamera(const engine::Vector3& eye, float yawDegrees, float pitchDegrees)
    : eye_(eye), yaw_(yawDegrees), pitch_(std::clamp(pitchDegrees, kMinPitch, kMaxPitch)) {
    for (Wave& wave : waves_) {
        wave.frequency = engine::Random::Range(0.15f, 0.45f);
        wave.phase = engine::Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    }
}

void HandHeldCamera::Turn(float yawDegrees, float pitchDegrees) {
    yaw_ = std::remainder(yaw_ + yawDegrees, 360.0f);
    pitch_ = std::clamp(pitch_ + pitchDegrees, kMinPitch, kMaxPitch);
}

float HandHeldCamera::Sway(int axis) const {
    const Wave& w = waves_[axis];
    // Two incommensurate sines, so the drift never visibly repeats.
    const float t = 2.0f * std::numbers::pi_v<float> * w.frequency * time_ + w.phase;
    return kAmplitude[axis] * (0.7f * std::sin(t) + 0.3f * std::sin(2.71f * t + 1.3f));
}

engine::Vector3 HandHeldCamera::position() const {
    return eye_ + engine::Vector3(Sway(3), Sway(4), Sway(5));
}

engine::Quaternion HandHeldCamera::rotation() const {
    return engine::Euler(pitch_ + Sway(1), yaw_ + Sway(0), Sway(2));
}

}  // namespace platform::ar
