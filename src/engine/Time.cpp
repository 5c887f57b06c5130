/*
 * Keeps the frame clock in three globals that Advance moves together and Reset zeroes.
 */
#include "engine/Time.h"

namespace engine::Time {
namespace {
float gDelta = 0.0f;
// Summed in double so small steps still count in a long run.
double gTime = 0.0;
int gFrames = 0;
}  // namespace

float deltaTime() {
    return gDelta;
}
float time() {
    return static_cast<float>(gTime);
}
int frameCount() {
    return gFrames;
}
void Advance(float dt) {
    gDelta = dt;
    gTime += dt;
    ++gFrames;
}
void Reset() {
    gDelta = 0.0f;
    gTime = 0.0;
    gFrames = 0;
}

}  // namespace engine::Time
