// The engine's components as scene files name them.
#include <map>
#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

using namespace ui;
using UiImage = ui::Image;

// One table for two kinds of field: childAlignment of the layout groups and alignment of Text. The
// strings are what scene files write, so renaming one breaks files that use it. As a
// namespace-scope vector it is filled during static initialization; code that runs during another
// source file's static initialization must not count on it being ready.
const std::vector<std::pair<std::string, TextAnchor>> kAnchors = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
};

// Shared by Image and Text. Member pointers are taken through T, so a type can use this helper
// only if it has, or inherits, members with exactly these names.
template <class T>
void GraphicFields(ComponentRegistry::TypeBuilder<T>& type) {
    type.Field("color", &T::color).Field("raycastTarget", &T::raycastTarget);
}

// Shared by Button, Toggle, Slider and InputField. The colours and the pressed sprite sit one
// level down, inside colors and spriteState, where a plain member pointer of T cannot reach, so
// each has a small lambda. Writing one colour therefore leaves the others at their defaults.
template <class T>
void SelectableFields(ComponentRegistry::TypeBuilder<T>& type) {
    // Goes through SetInteractable instead of a member pointer, so whatever the control does on
    // that change also happens for a value from a file.
    type.Field("interactable", [](T& s, const FieldValue& v) { s.SetInteractable(v.Bool()); })
        .Enum("transition", &T::transition,
              {{"None", Selectable::Transition::None},
               {"ColorTint", Selectable::Transition::ColorTint},
               {"SpriteSwap", Selectable::Transition::SpriteSwap}})
        .Field("targetGraphic", &T::targetGraphic)
        .Field("normalColor", [](T& s, const FieldValue& v) { s.colors.normalColor = v.Colour(); })
        .Field("highlightedColor", [](T& s, const FieldValue& v) { s.colors.highlightedColor = v.Colour(); })
        .Field("pressedColor", [](T& s, const FieldValue& v) { s.colors.pressedColor = v.Colour(); })
        .Field("disabledColor", [](T& s, const FieldValue& v) { s.colors.disabledColor = v.Colour(); })
        .Field("pressedSprite", [](T& s, const FieldValue& v) { s.spriteState.pressedSprite = v.Sprite(); });
}

// Base set for the three layout groups. Grid uses it directly, the horizontal and vertical groups
// through LineLayoutFields.
template <class T>
void LayoutGroupFields(ComponentRegistry::TypeBuilder<T>& type) {
    type.Field("padding",
               [](T& g, const FieldValue& v) {
                   // Exactly four numbers are required; there is no short form such as a single
                   // number for all sides.
                   const auto p = v.Floats(4);  // left right top bottom
                   // The casts cut towards zero and do not round: "2.9 4 0 -1.5" gives 2, 4, 0 and
                   // -1.
                   g.padding = {static_cast<int>(p[0]), static_cast<int>(p[1]), static_cast<int>(p[2]),
                                static_cast<int>(p[3])};
               })
        .Enum("childAlignment", &T::childAlignment, kAnchors);
}

// Horizontal and vertical groups differ here only in T, so a field added to this helper becomes
// available to both at once.
template <class T>
void LineLayoutFields(ComponentRegistry::TypeBuilder<T>& type) {
    LayoutGroupFields(type);
    type.Field("spacing", &T::spacing)
        .Field("childForceExpandWidth", &T::childForceExpandWidth)
        .Field("childForceExpandHeight", &T::childForceExpandHeight)
        .Field("childControlWidth", &T::childControlWidth)
        .Field("childControlHeight", &T::childControlHeight);
}

}  // namespace

// Each Register string is what a file writes in type="..." of a <component>, and each Field, Enum
// or Event string is an attribute of that element. These names are a file format: after a rename,
// older scene files fail to load with an unknown type or field. The loader sets fields in the
// order the attributes stand in the file, not in the order of registration, so no setter may rely
// on the order seen here.
void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Enum("clearFlags", &Camera::clearFlags,
              {{"SolidColor", Camera::ClearFlags::SolidColor},
               {"Depth", Camera::ClearFlags::Depth},
               {"Nothing", Camera::ClearFlags::Nothing}});
    registry.Register<Light>("Light")
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength);
    // The mesh is written as "#id" of a mesh in the file's <resources>. That element may stand
    // after the object, because fields are set once the whole file has been walked.
    registry.Register<MeshFilter>("MeshFilter").Field("mesh", &MeshFilter::mesh);
    // Materials form a comma-separated list of "#id" references, and the order of the list is
    // kept.
    registry.Register<MeshRenderer>("MeshRenderer")
        .Field("materials", &MeshRenderer::materials)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("receiveShadows", &MeshRenderer::receiveShadows);
    registry.Register<BoxCollider>("BoxCollider")
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
    // Registered without fields: a file can add the component, but an attribute other than type
    // makes the load fail with "has no field".
    registry.Register<MeshCollider>("MeshCollider");

    registry.Register<EventSystem>("EventSystem")
        .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
    // The canvas scaling settings are fields of Canvas itself, so a file writes them on the same
    // <component> element as sortingOrder.
    registry.Register<Canvas>("Canvas")
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("pixelPerfect", &Canvas::pixelPerfect)
        .Enum("uiScaleMode", &Canvas::uiScaleMode,
              {{"ConstantPixelSize", Canvas::ScaleMode::ConstantPixelSize},
               {"ScaleWithScreenSize", Canvas::ScaleMode::ScaleWithScreenSize}})
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Enum("screenMatchMode", &Canvas::screenMatchMode,
              {{"MatchWidthOrHeight", Canvas::ScreenMatchMode::MatchWidthOrHeight},
               {"Expand", Canvas::ScreenMatchMode::Expand},
               {"Shrink", Canvas::ScreenMatchMode::Shrink}})
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("minimumSize", &Canvas::minimumSize);
    registry.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    // controller: an animator text file of the package ("Animations/Menu.anim"), read once per path.
    registry.Register<Animator>("Animator")
        .Field("controller",
               [](Animator& a, const FieldValue& v) {
                   // One cache for the whole process, shared by all animators and all scenes. The
                   // key is the path as written, so two spellings of one file make two entries.
                   // Entries are not dropped, so a file changed on disk is not read again while
                   // the program runs. Nothing locks the map, so scenes that set this field must
                   // be loaded on one thread at a time.
                   static std::map<std::string, std::shared_ptr<const AnimatorController>> read;
                   auto it = read.find(v.text());
                   if (it == read.end()) {
                       std::string text;
                       try {
                           // The path goes to Assets::Read as it stands. The folder of the scene
                           // file is not put in front of it, unlike the path in a <use>.
                           const std::vector<uint8_t> bytes = Assets::Read(v.text());
                           text.assign(bytes.begin(), bytes.end());
                       } catch (const std::exception& e) {
                           // Fail does not return, so the parse below runs only on text that was
                           // read. The message gains the file and line of the component that asked
                           // for the animator.
                           v.Fail("cannot read the animator \"" + v.text() + "\": " + e.what());
                       }
                       try {
                           // Parsing happens before emplace stores anything. A file that fails to
                           // parse leaves no entry, and the next animator naming it tries again.
                           // The path is passed a second time as the name of the source.
                           it = read.emplace(v.text(), ParseAnimatorController(text, v.text())).first;
                       } catch (const AnimatorFormatError& e) {
                           v.Fail(e.what());
                       }
                   }
                   // Animators with the same path share one controller object. It is const, so
                   // state that belongs to a single animator has to live in the Animator.
                   a.SetController(it->second);
               })
        .Field("speed", &Animator::speed);
    registry.Register<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);

    // The builder is kept in a variable because GraphicFields takes a non-const reference, which
    // cannot bind to the temporary that Register returns. The same holds for the other named
    // builders below.
    auto image = registry.Register<UiImage>("Image");
    GraphicFields(image);
    image
        .Field("sprite", &UiImage::sprite)
        // 9-slice insets of the sprite in its pixels: left bottom right top.
        .Field("spriteBorder",
               [](UiImage& i, const FieldValue& v) {
                   // The border is a part of the sprite member, so a sprite attribute applied
                   // later replaces it along with the rest. Files should write sprite first: with
                   // spriteBorder="8 8 8 8" sprite="panel" the image ends up with the border that
                   // came with "panel".
                   const auto b = v.Floats(4);
                   i.sprite.border = Vector4(b[0], b[1], b[2], b[3]);
               })
        .Enum("imageType", &UiImage::type,
              {{"Simple", UiImage::Type::Simple},
               {"Sliced", UiImage::Type::Sliced},
               {"Filled", UiImage::Type::Filled}})
        .Field("preserveAspect", &UiImage::preserveAspect)
        .Field("fillAmount", &UiImage::fillAmount)
        .Field("pixelsPerUnitMultiplier", &UiImage::pixelsPerUnitMultiplier);
    auto text = registry.Register<Text>("Text");
    GraphicFields(text);
    // The alignment names come from kAnchors, the same nine that childAlignment takes. The two
    // overflow fields have different name lists: "Wrap" fits only the horizontal one and
    // "Truncate" only the vertical one.
    text.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Enum("alignment", &Text::alignment, kAnchors)
        .Enum("horizontalOverflow", &Text::horizontalOverflow,
              {{"Wrap", Text::HorizontalWrapMode::Wrap}, {"Overflow", Text::HorizontalWrapMode::Overflow}})
        .Enum(
            "verticalOverflow", &Text::verticalOverflow,
            {{"Truncate", Text::VerticalWrapMode::Truncate}, {"Overflow", Text::VerticalWrapMode::Overflow}})
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .Field("resizeTextMinSize", &Text::resizeTextMinSize)
        .Field("resizeTextMaxSize", &Text::resizeTextMaxSize)
        .Field("shadowColor", &Text::shadowColor);

    auto button = registry.Register<Button>("Button");
    SelectableFields(button);
    // An event attribute holds calls such as "Menu.Open(Main)", separated by semicolons, which the
    // loader turns into listeners.
    button.Event("onClick", &Button::onClick);
    auto toggle = registry.Register<Toggle>("Toggle");
    SelectableFields(toggle);
    // Uses the setter without notification: onValueChanged may already be bound if it stands
    // earlier among the attributes, and a starting state from a file is not a change made by the
    // user.
    toggle.Field("isOn", [](Toggle& t, const FieldValue& v) { t.SetIsOnWithoutNotify(v.Bool()); })
        .Field("graphic", &Toggle::graphic)
        .Event("onValueChanged", &Toggle::onValueChanged);
    auto slider = registry.Register<Slider>("Slider");
    SelectableFields(slider);
    // These four go through setters, each applied to what the earlier attributes left behind. A
    // file that writes value before minValue and maxValue sets it while the slider still has its
    // previous range.
    slider.Field("minValue", [](Slider& s, const FieldValue& v) { s.SetMinValue(v.Float()); })
        .Field("maxValue", [](Slider& s, const FieldValue& v) { s.SetMaxValue(v.Float()); })
        .Field("wholeNumbers", [](Slider& s, const FieldValue& v) { s.SetWholeNumbers(v.Bool()); })
        .Field("value", [](Slider& s, const FieldValue& v) { s.SetValueWithoutNotify(v.Float()); })
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Enum("direction", &Slider::direction,
              {{"LeftToRight", Slider::Direction::LeftToRight},
               {"RightToLeft", Slider::Direction::RightToLeft},
               {"BottomToTop", Slider::Direction::BottomToTop},
               {"TopToBottom", Slider::Direction::TopToBottom}})
        .Event("onValueChanged", &Slider::onValueChanged);
    auto input = registry.Register<InputField>("InputField");
    SelectableFields(input);
    // The starting text is set without notification, for the same reason as isOn of a Toggle.
    input.Field("text", [](InputField& f, const FieldValue& v) { f.SetTextWithoutNotify(v.text()); })
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Enum("contentType", &InputField::contentType,
              {{"Standard", InputField::ContentType::Standard},
               {"IntegerNumber", InputField::ContentType::IntegerNumber},
               {"DecimalNumber", InputField::ContentType::DecimalNumber}})
        .Event("onValueChanged", &InputField::onValueChanged)
        .Event("onEndEdit", &InputField::onEndEdit)
        .Event("onSubmit", &InputField::onSubmit);
    // content and viewport are references such as "@Root/Child". They are resolved after all
    // objects of the file exist, so they can name children written further down.
    registry.Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Enum("movementType", &ScrollRect::movementType,
              {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
               {"Elastic", ScrollRect::MovementType::Elastic},
               {"Clamped", ScrollRect::MovementType::Clamped}})
        .Field("inertia", &ScrollRect::inertia)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);

    auto grid = registry.Register<GridLayoutGroup>("GridLayoutGroup");
    LayoutGroupFields(grid);
    // Spacing is registered on the grid's own member. LineLayoutFields is not used because it
    // would also ask for the child expand and child control members.
    grid.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Enum("constraint", &GridLayoutGroup::constraint,
              {{"Flexible", GridLayoutGroup::Constraint::Flexible},
               {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
               {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}})
        .Field("constraintCount", &GridLayoutGroup::constraintCount)
        .Field("centreLastRow", &GridLayoutGroup::centreLastRow);
    auto horizontal = registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    LineLayoutFields(horizontal);
    auto vertical = registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    LineLayoutFields(vertical);
    // Both axes accept the same three names, so one table serves the two Enum calls.
    const std::vector<std::pair<std::string, ContentSizeFitter::FitMode>> fits = {
        {"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
        {"MinSize", ContentSizeFitter::FitMode::MinSize},
        {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}};
    registry.Register<ContentSizeFitter>("ContentSizeFitter")
        .Enum("horizontalFit", &ContentSizeFitter::horizontalFit, fits)
        .Enum("verticalFit", &ContentSizeFitter::verticalFit, fits);
    registry.Register<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

}  // namespace engine
