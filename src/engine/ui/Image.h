#pragma once
// A picture on the UI: a sprite (or plain colour) drawn over the rectangle, tinted by its colour.
// Simple draws the whole sprite stretched (or fitted, keeping its aspect); Sliced keeps the sprite's
// border insets at their size and stretches the middle (9-slice); Filled shows a part of the sprite
// from one edge, as a progress bar does.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };

    Sprite sprite;          // empty: a flat colour
    Sprite overrideSprite;  // shown instead of `sprite` when set (a button's pressed sprite)
    Type type = Type::Simple;
    bool preserveAspect = false;  // Simple: fit the sprite inside the rectangle
    bool fillCenter = true;       // Sliced: draw the middle part
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // 0: from the left or bottom edge, 1: from the right or top
    float fillAmount = 1.0f;
    float pixelsPerUnitMultiplier = 1.0f;  // sprite pixels per canvas unit for borders and native size

    const Sprite& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    void Populate(QuadSink& sink) const override;
    std::optional<Vector2> preferredSize() const override;

  private:
    void PopulateSliced(QuadSink& sink, const Rect& local) const;
};

}  // namespace engine::ui
