/*
 * Adds a small turn about z each frame, scaled by the frame's time so that the speed does not
 * depend on the frame rate; at -180 a full turn takes two seconds.
 */
#include "app/decorations/Spinner.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/Time.h"
#include "engine/Transform.h"

void Spinner::Update() {
    engine::Transform& t = transform();
    t.localRotation =
        glm::angleAxis(glm::radians(degreesPerSecond * engine::Time::deltaTime()), engine::Vector3(0, 0, 1)) *
        t.localRotation;
}
