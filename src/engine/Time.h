#pragma once
// Frame time, advanced by Scene::RunFrame.
namespace engine::Time {

float deltaTime();  // seconds of the current frame
float time();       // seconds since the start, summed over frames
int frameCount();
void Advance(float deltaTime);
void Reset();

}  // namespace engine::Time
