#pragma once
// Input state of the current frame: touches with phases and deltas, the mouse, the wheel, keys and typed
// text. A backend (the SDL window or a scripted-input file) feeds events between frames; BeginFrame turns
// them into this frame's state. Screen positions are in pixels with the origin at the lower left.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

namespace Input {

// Reading, valid for the whole frame.
int touchCount();
const Touch& GetTouch(int index);
const std::vector<Touch>& touches();
Vector2 mousePosition();
bool mousePresent();
bool GetMouseButton(int button);      // 0 primary, 1 secondary, 2 middle
bool GetMouseButtonDown(int button);  // pressed this frame
bool GetMouseButtonUp(int button);    // released this frame
Vector2 mouseScrollDelta();           // y is the wheel
// Keys by name: "a", "z", "5", "escape", "return", "backspace", "left", "delete", "space", "tab",
// "left ctrl", "left shift". Combinations come as separate keys held together.
bool GetKey(std::string_view name);
bool GetKeyDown(std::string_view name);
bool GetKeyUp(std::string_view name);
const std::string& inputString();  // text typed this frame (UTF-8)
// The first touch also drives the mouse (primary button and position), so code that reads the primary
// pointer works the same on a touch screen; on by default.
void SetSimulateMouseWithTouches(bool on);

// Feeding, called by the backends between frames.
void FeedTouch(int fingerId, TouchPhase phase, Vector2 position);  // Began, Moved, Ended or Canceled
void FeedMouseMove(Vector2 position);
void FeedMouseButton(int button, bool down);
void FeedWheel(float dy);
void FeedKey(std::string_view name, bool down);
void FeedText(std::string_view utf8);
// Makes the fed events this frame's state. Called once at the start of every frame.
void BeginFrame();
// Forgets everything (between tests).
void Reset();

}  // namespace Input
}  // namespace engine
