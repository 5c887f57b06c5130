#pragma once
// The root of a screen-space overlay: a canvas covers the whole screen (engine::Screen), scales its units to
// pixels (a constant factor, or following a reference resolution by width, height or a blend of the two) and
// is drawn above or below other canvases by its sorting order. Its object's transform is kept at the
// screen centre with the scale factor, so world positions of UI objects are screen pixels.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Rect.h"

namespace engine {
class Scene;
}

namespace engine::ui {

class RectTransform;

class Canvas : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    int sortingOrder = 0;      // higher is drawn later, on top
    bool pixelPerfect = true;  // snap image corners to whole pixels
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;  // pixels per canvas unit with ConstantPixelSize
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // 0: follow the width, 1: the height, between: a blend
    // With ScaleWithScreenSize, the fewest units the canvas spans across and down: a screen narrower than the
    // blend allows for (a tall phone) is scaled down further so that a layout of that width still fits.
    Vector2 minimumSize{0.0f, 0.0f};

    void Awake() override;
    void OnDestroy() override;

    // The canvases of a scene that are drawn: enabled, active and not inside another canvas, lowest
    // sorting order first (creation order among equals).
    static std::vector<Canvas*> RootCanvasesInDrawOrder(const Scene& scene);

    // A canvas inside another canvas is laid out like any rectangle of its parent.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Pixels per canvas unit, from the screen size and the scale settings.
    float effectiveScaleFactor() const;
    // The canvas's size in its own units (the screen size divided by the scale factor).
    Vector2 size() const;
    // Takes canvas units (origin at the canvas centre) to pixels.
    Placement2D placement() const;
    RectTransform& rectTransform() const;

    // Writes the object's transform and rectangle from the current screen size (root canvases only).
    void Refresh() const;

  private:
    RectTransform* rect_ = nullptr;
};

}  // namespace engine::ui
