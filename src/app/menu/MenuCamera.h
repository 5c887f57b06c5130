#pragma once
// The start screen's camera: it circles the demo model at 10 degrees a second, 20 degrees above it, and
// a drag turns it further. The sum of the turns starts over at 0 once past 360 (not at the remainder).
#include "engine/Math.h"

namespace app::MenuCamera {

inline constexpr float kDegreesPerSecond = 10.0f;
inline constexpr float kDragDegreesPerScreen = -200.0f;
inline constexpr float kTargetDrop = 30.0f;  // below the model holder

// rotationY after `deltaTime` seconds.
float Advance(float rotationY, float deltaTime);
// manualRotationY after the pointer moved `dx` pixels on a screen `screenWidth` pixels wide.
float Drag(float manualRotationY, float dx, float screenWidth);
// The camera's position for the model holder at `holder` on a screen of that size in pixels.
engine::Vector3 Position(engine::Vector3 holder, float rotationY, float manualRotationY, float screenWidth,
                         float screenHeight);
// The orbit's radius: the camera's distance from the target point, which grows with the screen.
float OrbitRadius(float screenWidth, float screenHeight);
// The scale of the clouds' ring (its clouds lie 6 to 10 of its units out, none longer than 1.6 of them)
// that keeps every cloud farther out than the camera circles: none passes through a creation or between
// it and the camera, whatever the screen's size.
float CloudRingScale(float screenWidth, float screenHeight);
// World units per screen pixel at the orbit's distance, for a vertical field of view in degrees.
float UnitsPerPixel(float screenWidth, float screenHeight, float fieldOfView);
inline engine::Vector3 Target(engine::Vector3 holder) {
    return holder - engine::Vector3(0.0f, kTargetDrop, 0.0f);
}

}  // namespace app::MenuCamera
