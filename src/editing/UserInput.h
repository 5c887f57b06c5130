#pragma once
// Reads the touch screen (and mouse, wheel and keyboard) once per frame and decides what a gesture means:
// one finger on a block, a shape, the showcase base or a shown working plane edits through the editor's
// begin, continue and finish; one finger on empty space orbits the camera; two fingers pinch-zoom and
// pan; three fingers orbit; a second finger landing during an edit cancels it; the wheel zooms about the
// pointer unless it is over the panel or a popup, whose wheel it is. Keys click the controls named in
// the shortcut table.
//
// Scene contract: `creation` is set by scene data; the camera control is the main camera's unless set.
// Keyboard shortcuts click active objects by name: the tool buttons below `minecraftGUI`, the other
// controls anywhere in the scene.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
namespace ui {
class Slider;
}
}  // namespace engine
class CameraControl;
class Creation;
class Editor;

class UserInput : public engine::Component {
  public:
    enum class EditState : int32_t {
        Idle = 0,
        Editing = 1,
        RotateCamera = 2,
    };

    // An integer of the persistent settings store, or `defaultValue` when the key is not set.
    using IntSettingReader = std::function<int(std::string_view key, int defaultValue)>;
    static constexpr const char* kShowPointersKey = "ShowPointers";
    // The number keys 1 to 9 click these buttons of the editor panel.
    static constexpr const char* kToolButtonNames[9] = {"DrawButton", "EreaseButton",  "PaintButton",
                                                        "FillButton", "ExtrudeButton", "RaiseButton",
                                                        "MoveButton", "CopyButton",    "ObjectButton"};

    // Scene data.
    ::Creation* creation = nullptr;               // whose editor receives the actions
    engine::GameObject* minecraftGUI = nullptr;   // the editor panel; the number keys need it
    engine::ui::Slider* SliderDepth = nullptr;    // not read by the input handler
    std::vector<engine::GameObject*> crosshairs;  // pointer markers
    ::CameraControl* cameraControl = nullptr;     // the main camera's when left unset
    // Where settings are read; unset: the persistent settings store.
    IntSettingReader settings;

    // Records the markers' start positions.
    void Awake() override;
    // The frame's input steps, in order.
    void Update() override;

    EditState editState() const { return editState_; }
    bool ThreeFingerRotationArmed() const { return threeFingerRotation; }
    engine::Vector3 LastMousePosition() const { return lastMousePosition; }

    // Ends the current gesture: an edit in progress is cancelled (the tool puts back what it changed).
    void CancelAction();
    // Orbits by the primary pointer's movement since the last frame.
    void HandleRotation();
    // Two touches: zoom by the change of their distance about their midpoint, and pan by its movement.
    void HandleZoomGestures();
    // Clicks the control the frame's keys name, if it exists and is active.
    void HandleKeyboardShortcut();

  private:
    ::Editor* Editor() const;
    ::CameraControl* Camera() const;
    int Setting(std::string_view key, int defaultValue) const;
    // The pointer markers follow the fingers (and the held mouse) while "ShowPointers" is 1.
    void UpdateCrosshairs();
    void HandleThreeFingerRotation();
    void HandleWheel(engine::Vector2 pointer);
    void HandlePointerAndKeys(engine::Vector2 pointer);
    bool PointerOverUI() const;
    bool TextInputSelected() const;
    // Invokes the click of the first active object of that name that has a button, below `under` (the
    // whole scene when null). Returns whether one was found.
    bool Click(std::string_view name, const engine::GameObject* under = nullptr) const;

    EditState editState_ = EditState::Idle;
    engine::Vector3 lastMousePosition{0.0f};
    std::vector<engine::Vector3> crosshairsStartPositions;
    bool threeFingerRotation = false;
};
