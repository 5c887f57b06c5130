/*
 * Runs a panel of tool, colour and cross-section buttons. Awake looks the buttons up by object
 * name, loads their face sprites and then attaches the press handlers; a control that isn't found
 * stays null and the later steps pass over it. A tool press goes through SelectTool, which
 * switches faces and then calls the ToolChosen hook, while colour and shape presses go straight to
 * hooks of the derived class. PenMenuState decides whether a tool press also slides the pen's
 * options, and the dismiss button moves along with them.
 */
#include "freeform/ToolPanel.h"

#include <functional>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "freeform/PanelSprites.h"

namespace {

using engine::GameObject;
using engine::ui::Button;

// Indexed by ToolIndex, so the order must match that enum, kToolSpriteStems and the handler list
// in BindControls. Names are compared exactly, spelling included.
constexpr std::array<const char*, ToolPanel::kToolCount> kToolButtonNames = {
    "PenButton", "EreaserButton", "BucketButton", "TranslateButton", "RotateButton"};
constexpr std::array<const char*, ToolPanel::kToolCount> kToolSpriteStems = {
    "pen_button_icon", "eraser_button_icon", "bucket_button_icon", "translate_button_icon",
    "rotate_button_icon"};
constexpr std::array<const char*, ToolPanel::kColorCount> kColorButtonNames = {
    "ColorOne",   "ColorTwo",   "ColorThree", "ColorFour", "ColorFive",  "ColorSix",
    "ColorSeven", "ColorEight", "ColorNine",  "ColorTen",  "ColorEleven"};
constexpr std::array<const char*, ToolPanel::kShapeCount> kShapeSpriteStems = {"circle", "square", "hexagon",
                                                                               "star", "heart"};
constexpr const char* kDismissButtonName = "DismissButton";

// Tests the object itself before its children, depth first, so among duplicate names the first one
// met wins. Whether an object is active isn't checked, so hidden controls are found as well.
GameObject* FindInTree(const engine::Transform& t, const std::string& name) {
    if (t.gameObject().name == name) return &t.gameObject();
    for (int i = 0; i < t.childCount(); ++i)
        if (GameObject* found = FindInTree(t.GetChild(i), name)) return found;
    return nullptr;
}

void SetFace(Button* button, const engine::ui::Sprite& sprite) {
    if (engine::ui::Image* image = ToolPanel::ImageOf(button)) image->sprite = sprite;
}

}  // namespace

engine::ui::Image* ToolPanel::ImageOf(Button* button) {
    if (!button) return nullptr;
    if (engine::ui::Image* image = button->image()) return image;
    return button->GetComponent<engine::ui::Image>();
}

// Finding comes before binding because BindControls skips null buttons; the other way round, no
// handler would be attached.
void ToolPanel::Awake() {
    anim = GetComponent<engine::ui::Animator>();
    FindControls();
    LoadSprites();
    BindControls();
}

// The listeners hold their own reference to this flag, so they can still read it after the panel
// is gone; clearing it turns their calls into no-ops.
void ToolPanel::OnDestroy() {
    *alive_ = false;
}

GameObject* ToolPanel::FindObject(const std::string& objectName) const {
    // The panel's own controls first, so that another panel's control of the same name is never taken.
    if (GameObject* own = FindInTree(transform(), objectName)) return own;
    return gameObject().scene().Find(objectName);
}

Button* ToolPanel::FindButton(const std::string& objectName) const {
    GameObject* object = FindObject(objectName);
    return object ? object->GetComponent<Button>() : nullptr;
}

void ToolPanel::FindControls() {
    for (int i = 0; i < kToolCount; ++i) toolButtons[i] = FindButton(kToolButtonNames[i]);
    for (int i = 0; i < kColorCount; ++i) colorButtons[i] = FindButton(kColorButtonNames[i]);
    for (int i = 0; i < kShapeCount; ++i) shapeButtons[i] = FindButton(layout_.shapeButtonNames[i]);
    DismissButton = FindButton(kDismissButtonName);
}

void ToolPanel::LoadSprites() {
    for (int i = 0; i < kToolCount; ++i) {
        // With the folder "Buttons/" the pen's stem is "Buttons/pen_button_icon"; adding "_1"
        // names its active face and "_0" its inactive one.
        const std::string stem = layout_.toolSpriteFolder + kToolSpriteStems[i];
        toolActive_[i] = PanelSprites::Load(stem + "_1");
        toolInactive_[i] = PanelSprites::Load(stem + "_0");
    }
    colorActive_ = PanelSprites::Load(layout_.colorSpriteFolder + "color_mask_1");
    colorInactive_ = PanelSprites::Load(layout_.colorSpriteFolder + "color_mask");
    for (int i = 0; i < kShapeCount; ++i)
        shapeActive_[i] =
            PanelSprites::Load(layout_.shapeSpriteFolder + kShapeSpriteStems[i] + "_button_icon_1");
    shapeInactive_ = PanelSprites::Load(layout_.shapeSpriteFolder + "shape_deactive");
}

void ToolPanel::BindControls() {
    auto bind = [this](Button* button, void (ToolPanel::*operation)()) {
        if (!button) return;
        // The flag is captured by value beside the raw panel pointer and read first, since the
        // pointer can't be used once the panel is destroyed.
        button->onClick.AddListener([alive = alive_, this, operation] {
            if (*alive) (this->*operation)();
        });
    };
    const std::array<void (ToolPanel::*)(), kToolCount> tools = {
        &ToolPanel::ButtonPenClicked, &ToolPanel::ButtonEreaserClicked, &ToolPanel::ButtonBucketClicked,
        &ToolPanel::ButtonTranslateClicked, &ToolPanel::ButtonRotateClicked};
    const std::array<void (ToolPanel::*)(), kColorCount> colors = {
        &ToolPanel::ColorOneClicked,   &ToolPanel::ColorTwoClicked,   &ToolPanel::ColorThreeClicked,
        &ToolPanel::ColorFourClicked,  &ToolPanel::ColorFiveClicked,  &ToolPanel::ColorSixClicked,
        &ToolPanel::ColorSevenClicked, &ToolPanel::ColorEightClicked, &ToolPanel::ColorNineClicked,
        &ToolPanel::ColorTenClicked,   &ToolPanel::ColorElevenClicked};
    const std::array<void (ToolPanel::*)(), kShapeCount> shapes = {
        &ToolPanel::CircleShapeClicked, &ToolPanel::SquareShapeClicked, &ToolPanel::HexagonShapeClicked,
        &ToolPanel::StarShapeClicked, &ToolPanel::HeartShapeClicked};
    for (int i = 0; i < kToolCount; ++i) bind(toolButtons[i], tools[i]);
    for (int i = 0; i < kColorCount; ++i) bind(colorButtons[i], colors[i]);
    for (int i = 0; i < kShapeCount; ++i) bind(shapeButtons[i], shapes[i]);
    bind(DismissButton, &ToolPanel::DismissButtonClicked);
}

// ---- Faces ----

void ToolPanel::ShowTool(int index) {
    // Setting all faces in one pass means the previously active button needs no tracking. An index
    // that matches no tool, such as -1, shows them all inactive.
    for (int i = 0; i < kToolCount; ++i)
        SetFace(toolButtons[i], i == index ? toolActive_[i] : toolInactive_[i]);
}

void ToolPanel::ShowColor(int index) {
    for (int i = 0; i < kColorCount; ++i)
        SetFace(colorButtons[i], i == index ? colorActive_ : colorInactive_);
}

void ToolPanel::ShowShape(int index) {
    for (int i = 0; i < kShapeCount; ++i)
        SetFace(shapeButtons[i], i == index ? shapeActive_[i] : shapeInactive_);
}

void ToolPanel::Tint(Button* button, const engine::Color& color) {
    if (engine::ui::Image* image = ImageOf(button)) image->color = color;
}

void ToolPanel::TintShapeButtons(const engine::Color& color) {
    for (Button* button : shapeButtons) Tint(button, color);
}

void ToolPanel::Fire(const std::string& trigger) {
    if (anim) anim->SetTrigger(trigger);
}

void ToolPanel::MoveDismissButton(engine::Vector2 pixels) {
    // Does nothing without a dismiss button or without a RectTransform on it.
    if (auto* rect = DismissButton ? DismissButton->GetComponent<engine::ui::RectTransform>() : nullptr)
        rect->SetPixelPosition(pixels);
}

// ---- The pen's options ----

void ToolPanel::SelectTool(int index) {
    ShowTool(index);
    ToolChosen(index);
}

// Leaves PenMenuState to the callers, because they end in different states: the pen still selected
// with its options closed, or another tool.
void ToolPanel::CloseOptions() {
    Fire(layout_.closeTrigger);
    MoveDismissButton(DismissClosedPosition());
}

// From the initial kPenOptionsClosed, the first press opens the options and the second closes
// them. After the eraser has set kOtherToolSelected, one press only selects the pen and the next
// opens the options.
void ToolPanel::ButtonPenClicked() {
    SelectTool(kPen);
    switch (PenMenuState) {
        case kPenOptionsClosed:
            Fire(layout_.openTrigger);
            PenMenuState = kPenOptionsOpen;
            // Under the whole screen, behind the options: a tap anywhere else closes them.
            MoveDismissButton(DismissOpenPosition());
            break;
        case kPenOptionsOpen:
            CloseOptions();
            PenMenuState = kPenOptionsClosed;
            break;
        default:
            PenMenuState = kPenOptionsClosed;  // first press after another tool: nothing slides
            break;
    }
}

void ToolPanel::ToolButtonClicked(int index) {
    SelectTool(index);
    // This check must come before the state is overwritten, or the options would stay out with
    // another tool selected.
    if (PenMenuState == kPenOptionsOpen) CloseOptions();
    PenMenuState = kOtherToolSelected;
}

void ToolPanel::DismissButtonClicked() {
    // A press while the options are closed is ignored, so the close trigger isn't fired without an
    // open menu.
    if (PenMenuState != kPenOptionsOpen) return;
    CloseOptions();
    PenMenuState = kPenOptionsClosed;
}
