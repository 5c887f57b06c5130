#pragma once
// Base of the controls: whether the control takes input, its look per state (normal, highlighted
// under the mouse, pressed, selected, disabled) as a colour tint of its target graphic or a sprite
// swap, and the pointer and selection bookkeeping behind those states.
#include <optional>

#include "engine/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

class Graphic;
class Image;
class RectTransform;

// Tints per state; subtle by default, multiplied by the target graphic's own colour.
struct ColorBlock {
    Color normalColor{1.0f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // seconds
};

// Sprites shown by a sprite-swap control in each state; an empty one shows the image's own sprite.
struct SpriteState {
    Sprite highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    // The graphic that shows the state; the object's own graphic unless set. It must live as long as
    // the control (it is the control's own object or a child).
    Graphic* targetGraphic = nullptr;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Interactable itself and not locked by a canvas group above it.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return isPointerInside_; }
    bool isPointerDown() const { return isPointerDown_; }
    bool hasSelection() const { return hasSelection_; }
    // The target graphic as an image (nullptr when it is none).
    Image* image() const;
    RectTransform& rectTransform() const { return *rect_; }
    // Makes this the event system's selected object.
    void Select();

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

  protected:
    // Applies the look of the current state now (instant) or with the fade duration.
    void RefreshState(bool instant);

  private:
    RectTransform* rect_ = nullptr;
    bool interactable_ = true;
    bool isPointerInside_ = false, isPointerDown_ = false, hasSelection_ = false;
    std::optional<SelectionState> shownState_;
};

}  // namespace engine::ui
