#pragma once
// Base of everything the UI draws. A graphic has a colour, may be hit by the pointer (raycastTarget),
// and carries a second colour that controls fade to (a button's tint, a label fading out) without
// touching the authored colour; both multiply what is drawn.
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/QuadSink.h"

namespace engine::ui {

class RectTransform;

class Graphic : public Component {
  public:
    Color color{1.0f};
    bool raycastTarget = true;  // hit by the pointer even where it is transparent

    void Awake() override;
    void Update() override;

    RectTransform& rectTransform() const { return *rect_; }

    // Fades the tint colour to `target` over `duration` seconds (at once when 0). With useAlpha false
    // the tint keeps its alpha; with useRGB false it keeps its colour.
    void CrossFadeColor(Color target, float duration, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration);
    Color tintColor() const { return fadeCurrent_; }

    // Appends this graphic's quads. `sink.toPixels` places rect() on screen.
    virtual void Populate(QuadSink& sink) const = 0;
    // The size this graphic would like for layout (canvas units), when it has one.
    virtual std::optional<Vector2> preferredSize() const { return std::nullopt; }

  private:
    RectTransform* rect_ = nullptr;
    Color fadeFrom_{1.0f}, fadeTo_{1.0f}, fadeCurrent_{1.0f};
    float fadeDuration_ = 0.0f, fadeElapsed_ = 0.0f;
};

}  // namespace engine::ui
