#include "app/menu/MenuCamera.h"

#include <cmath>

namespace app::MenuCamera {

float Advance(float rotationY, float deltaTime) {
    rotationY += deltaTime * kDegreesPerSecond;
    return rotationY > 360.0f ? 0.0f : rotationY;
}

float Drag(float manualRotationY, float dx, float screenWidth) {
    return manualRotationY + dx * kDragDegreesPerScreen / screenWidth;
}

float OrbitRadius(float screenWidth, float screenHeight) {
    return (screenWidth + screenHeight) * 0.35f * 0.5f;
}

float CloudRingScale(float screenWidth, float screenHeight) {
    // The nearest cloud's centre at 6 units, its far end 1.6 units nearer still: 4.4 units beyond the
    // orbit, with room to spare.
    return OrbitRadius(screenWidth, screenHeight) / 4.0f;
}

float UnitsPerPixel(float screenWidth, float screenHeight, float fieldOfView) {
    const float r = OrbitRadius(screenWidth, screenHeight);
    return 2.0f * r * std::tan(glm::radians(fieldOfView) * 0.5f) / screenHeight;
}

engine::Vector3 Position(engine::Vector3 holder, float rotationY, float manualRotationY, float screenWidth,
                         float screenHeight) {
    const float a = glm::radians(rotationY + manualRotationY - 70.0f);
    const float r = OrbitRadius(screenWidth, screenHeight);
    // cos 20 and sin 20 degrees: the camera looks down at 20 degrees.
    return Target(holder) +
           engine::Vector3(r * std::cos(a) * 0.9396926f, r * 0.34202015f, r * std::sin(a) * 0.9396926f);
}

}  // namespace app::MenuCamera
