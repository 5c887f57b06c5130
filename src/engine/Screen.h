#pragma once
// Size of the screen in pixels: the window's drawable area, or the off-screen frame of a headless run.
// The backend sets it; cameras without a target texture and the UI read it.
namespace engine::Screen {

int width();
int height();
// Called by the window or headless backend when the size is known or changes; sizes below 1 become 1.
void SetSize(int width, int height);

}  // namespace engine::Screen
