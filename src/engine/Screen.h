#pragma once
// Size of the screen in pixels: the window's drawable area, or the off-screen frame of a headless run.
// The backend sets it; cameras without a target texture and the UI read it.
namespace engine::Screen {

int width();
int height();
// Called by the window or headless backend when the size is known or changes; sizes below 1 become 1.
void SetSize(int width, int height);

// The parts of the screen a notch, rounded corners or a home indicator cover, in pixels from each edge.
// All zero on a desktop; a phone's browser reports them (env(safe-area-inset-*)), and --safe-area sets
// them for a run.
struct SafeAreaInsets {
    float top = 0, right = 0, bottom = 0, left = 0;
    bool any() const { return top > 0 || right > 0 || bottom > 0 || left > 0; }
};
SafeAreaInsets safeAreaInsets();
void SetSafeAreaInsets(SafeAreaInsets insets);  // negative insets become 0

}  // namespace engine::Screen
