/*
 * Turns each frame's mouse, touch, wheel and key input into editor actions, camera moves and
 * button clicks. Update runs the steps in a fixed order: multi-touch first cancels a running
 * action, then come the gestures and the wheel, then the primary pointer or the keys. A press
 * decides through editState_ whether the drag that follows edits or turns the camera, and the
 * release returns it to Idle. lastMousePosition is stored at the very end, so during a frame it
 * still holds the previous position, which rotation and editing measure from.
 */
#include "editing/UserInput.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "editing/CameraControl.h"
#include "editing/Creation.h"
#include "editing/Editor.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PointerMarkers.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

namespace {

using engine::Input::GetKey;
using engine::Input::GetKeyDown;

// Every key a keyboard shortcut could be typed with. Typed text counts as a key press too: a soft
// keyboard (and a script's `text`) delivers text without key events.
bool AnyKeyWentDown() {
    if (!engine::Input::inputString().empty()) return true;
    // Built on the first call and kept: 26 letters, 10 digits and 15 named keys. Modifiers are in
    // the list because the shortcuts test held keys, so pressing ctrl after "z" must count as a
    // press as well.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> names;
        for (char c = 'a'; c <= 'z'; ++c) names.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c) names.emplace_back(1, c);
        for (const char* name :
             {"escape", "return", "backspace", "tab", "space", "delete", "left ctrl", "right ctrl",
              "left shift", "right shift", "left alt", "right alt", "left cmd", "right cmd", "enter"})
            names.emplace_back(name);
        return names;
    }();
    for (const std::string& key : keys)
        if (GetKeyDown(key)) return true;
    return false;
}

bool CtrlHeld() {
    return GetKey("left ctrl") || GetKey("right ctrl");
}
bool ShiftHeld() {
    return GetKey("left shift") || GetKey("right shift");
}

// The whole typed text as a decimal number.
std::optional<int> TypedNumber() {
    const std::string& text = engine::Input::inputString();
    int value = 0;
    // The number must fill the text: "7" gives 7, while "3a" stops early and "99999999999"
    // overflows, and both give nothing. A minus sign is accepted, so the caller has to check the
    // range.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

engine::ui::Button* FindActiveButton(const engine::GameObject& object, std::string_view name) {
    // An inactive object hides its whole subtree, so buttons in closed menus are not found.
    if (!object.activeSelf()) return nullptr;
    // A matching name without a Button does not end the search; it goes on into the children,
    // depth first, and the first hit wins.
    if (object.name == name)
        if (auto* button = object.GetComponent<engine::ui::Button>()) return button;
    const engine::Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (auto* button = FindActiveButton(t.GetChild(i).gameObject(), name)) return button;
    return nullptr;
}

}  // namespace

void UserInput::Awake() {
    crosshairsStartPositions.clear();
    // A null marker still takes a slot, so both lists keep the same indices.
    for (engine::GameObject* marker : crosshairs)
        crosshairsStartPositions.push_back(marker ? marker->transform().position() : engine::Vector3(0.0f));
}

::Editor* UserInput::Editor() const {
    return creation ? creation->Editor() : nullptr;
}

::CameraControl* UserInput::Camera() const {
    // A camera control that was set explicitly wins over the one on the main camera. The result
    // can be null, and callers check it.
    if (cameraControl) return cameraControl;
    engine::Camera* main = engine::Camera::main();
    return main ? main->GetComponent<::CameraControl>() : nullptr;
}

int UserInput::Setting(std::string_view key, int defaultValue) const {
    // The settings callback, when set, replaces the stored settings entirely, default included.
    return settings ? settings(key, defaultValue) : engine::Settings::GetInt(key, defaultValue);
}

void UserInput::Update() {
    const engine::Vector2 pointer = engine::Input::mousePosition();
    // A second finger ends an edit or a camera drag before the gestures run. With the state at
    // Idle, the still pressed first finger cannot edit or rotate alongside the pinch.
    if (engine::Input::touchCount() > 1 && editState_ != EditState::Idle) CancelAction();
    UpdateCrosshairs();
    if (engine::Input::touchCount() == 2) HandleZoomGestures();
    HandleThreeFingerRotation();
    HandleWheel(pointer);
    HandlePointerAndKeys(pointer);
    // Must stay last: stored any earlier, the pointer's movement would always come out as zero.
    lastMousePosition = engine::Vector3(pointer, 0.0f);
}

void UserInput::CancelAction() {
    // The editor hears of it only when an edit was running; a camera drag is simply dropped,
    // keeping the rotation made so far.
    if (editState_ == EditState::Editing)
        if (::Editor* editor = Editor()) editor->CancelAction();
    editState_ = EditState::Idle;
}

void UserInput::UpdateCrosshairs() {
    engine::PlacePointerMarkers(crosshairs, crosshairsStartPositions, Setting(kShowPointersKey, 0) == 1);
}

void UserInput::HandleZoomGestures() {
    ::CameraControl* camera = Camera();
    if (!camera || engine::Input::touchCount() != 2) return;
    const engine::Touch& t0 = engine::Input::GetTouch(0);
    const engine::Touch& t1 = engine::Input::GetTouch(1);
    // Last frame's finger positions are recovered from the deltas. Fingers 200 pixels apart then
    // and 300 now zoom by 1.5 about their present midpoint.
    const engine::Vector2 q0 = t0.position - t0.deltaPosition, q1 = t1.position - t1.deltaPosition;
    const engine::Vector2 m = (t0.position + t1.position) * 0.5f, mq = (q0 + q1) * 0.5f;
    // Fingers that were on one spot a frame ago give no ratio to zoom by.
    if (const float before = glm::length(q0 - q1); before > 0.0f)
        camera->ZoomIntoPixel(glm::length(t0.position - t1.position) / before, m);
    // Panning by the midpoint's shift keeps the view under the fingers, and it also works when
    // their distance does not change.
    camera->Pan(m - mq);
}

void UserInput::HandleThreeFingerRotation() {
    if (engine::Input::touchCount() != 3) {
        // Any other finger count disarms the gesture, so the next third finger has to arm it
        // again.
        threeFingerRotation = false;
        return;
    }
    // The frame the third finger lands only arms the gesture: its pointer jump is no movement.
    if (threeFingerRotation)
        HandleRotation();
    else
        threeFingerRotation = true;
}

void UserInput::HandleRotation() {
    ::CameraControl* camera = Camera();
    if (!camera) return;
    // Measures from the previous frame's pointer, for both the three-finger gesture and the
    // one-pointer camera drag.
    const engine::Vector2 d = engine::Input::mousePosition() - engine::Vector2(lastMousePosition);
    const float perScreen = ::CameraControl::kRotationDegreesPerScreen;
    // Dividing by the screen size makes the turn independent of resolution: a drag across half the
    // width turns half of kRotationDegreesPerScreen. Dragging right gives a negative first angle.
    camera->RotateAboutCenter(-d.x * perScreen / static_cast<float>(engine::Screen::width()),
                              d.y * perScreen / static_cast<float>(engine::Screen::height()));
}

void UserInput::HandleWheel(engine::Vector2 pointer) {
    const float dy = engine::Input::mouseScrollDelta().y;
    // Over the panel or a popup the wheel is theirs (a picker scrolls); the view behind stays.
    if (std::abs(dy) <= 0.1f || PointerOverUI()) return;
    // A scroll of 1 gives the factor 0.9 and one of -1 gives 1.1, about the pixel under the
    // pointer.
    if (::CameraControl* camera = Camera()) camera->ZoomIntoPixel(1.0f - dy / 10.0f, pointer);
}

// The branches exclude each other, so a frame with a press, release or drag handles no shortcut. A
// button held still lets keys through.
void UserInput::HandlePointerAndKeys(engine::Vector2 pointer) {
    if (engine::Input::GetMouseButtonDown(0)) {
        // A press on the interface starts no action, so its drag and release find nothing to
        // continue or finish.
        if (PointerOverUI()) return;
        ::Editor* editor = Editor();
        // The editor is asked first; when it declines the press, or there is no editor, the drag
        // turns the camera.
        editState_ = editor && editor->BeginAction(pointer) ? EditState::Editing : EditState::RotateCamera;
    } else if (engine::Input::GetMouseButtonUp(0)) {
        // After a cancel the state is Idle, so the late release does not finish an edit that was
        // already dropped.
        if (editState_ == EditState::Editing)
            if (::Editor* editor = Editor()) editor->FinishAction(pointer);
        editState_ = EditState::Idle;
    } else if (engine::Input::GetMouseButton(0) && pointer != engine::Vector2(lastMousePosition)) {
        if (editState_ == EditState::RotateCamera) {
            HandleRotation();
        } else if (editState_ == EditState::Editing) {
            // Both ends of the movement are passed, so the editor can cover the stretch between
            // two frames.
            if (::Editor* editor = Editor())
                editor->ContinueAction(engine::Vector2(lastMousePosition), pointer);
        }
    } else if (AnyKeyWentDown() && !TextInputSelected()) {
        HandleKeyboardShortcut();
    }
}

bool UserInput::PointerOverUI() const {
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    if (!events) return false;
    if (events->IsPointerOverGameObject()) return true;
    // The first finger is asked about by its own id, in addition to the general pointer test
    // above.
    return engine::Input::touchCount() > 0 &&
           events->IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
}

bool UserInput::TextInputSelected() const {
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    // While an input field is selected, typed keys belong to it and no shortcut fires.
    return selected && selected->GetComponent<engine::ui::InputField>();
}

void UserInput::HandleKeyboardShortcut() {
    // Digits are taken before the key combinations: 1 clicks the first entry of kToolButtonNames
    // and 9 the ninth.
    if (const std::optional<int> number = TypedNumber()) {
        // Numbers outside 1..9 do nothing, whatever else is held.
        if (*number >= 1 && *number <= 9 && minecraftGUI) Click(kToolButtonNames[*number - 1], minecraftGUI);
        return;
    }
    // Redo is tested before undo because Ctrl+Shift+Z also satisfies the plain Ctrl+Z test below;
    // the Ctrl+D pair is ordered for the same reason.
    if ((ShiftHeld() && CtrlHeld() && GetKey("z")) || (CtrlHeld() && GetKey("y"))) {
        // The panel's redo button when it has one, so the shortcut and the button do the same.
        if (!Click("RedoButton"))
            if (::Editor* editor = Editor()) editor->Redo();
    } else if (CtrlHeld() && GetKey("z")) {
        Click("UndoButton");
    } else if (ShiftHeld() && CtrlHeld() && GetKey("d")) {
        // The order matters: Click passes over inactive buttons, and the second one is looked up
        // only after the first click has been handled.
        Click("OptionsButton");
        Click("SaveAndQuitButton");
    } else if (CtrlHeld() && GetKey("d")) {
        Click("YesButton");
    } else if (GetKeyDown("escape")) {
        Click("QuitButton");
    } else if (GetKeyDown("r")) {
        Click("VolumeMenuButton");
    }
}

// The result tells whether an active button was found, not what its handler did; Redo relies on
// this for its fallback.
bool UserInput::Click(std::string_view name, const engine::GameObject* under) const {
    engine::ui::Button* button = nullptr;
    if (under) {
        // FindActiveButton looks from the object downwards, so inactive ancestors have to be ruled
        // out here. Scene roots have none and need no such check.
        if (under->activeInHierarchy()) button = FindActiveButton(*under, name);
    } else {
        for (const auto& root : gameObject().scene().rootObjects())
            if ((button = FindActiveButton(*root, name))) break;
    }
    if (!button) return false;
    button->onClick.Invoke();
    return true;
}
