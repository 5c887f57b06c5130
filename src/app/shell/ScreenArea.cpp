/*
 * Shifts or shrinks the direct children of a canvas by the safe-area insets, judging each axis by
 * the child's anchors alone. The insets are first divided by the canvas scale, which turns screen
 * pixels into canvas units. The result is added to the current positions, so each further call on
 * the same canvas moves the parts again.
 */
#include "app/shell/ScreenArea.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace ScreenArea {

bool SafeAreaDiffers() {
    return engine::Screen::safeAreaInsets().any();
}

void FitToSafeArea(engine::ui::Canvas& canvas) {
    const engine::Screen::SafeAreaInsets insets = engine::Screen::safeAreaInsets();
    const float scale = canvas.effectiveScaleFactor();
    // Leaves the layout untouched without insets, and keeps a zero scale out of the divisions
    // below.
    if (!insets.any() || scale <= 0.0f) return;
    const engine::Vector2 lowerLeft(insets.left / scale, insets.bottom / scale);
    const engine::Vector2 upperRight(insets.right / scale, insets.top / scale);
    const engine::Transform& root = canvas.gameObject().transform();
    for (int i = 0; i < root.childCount(); ++i) {
        auto* rect = root.GetChild(i).gameObject().GetComponent<engine::ui::RectTransform>();
        if (!rect) continue;
        const engine::Vector2 low = rect->anchorMin(), high = rect->anchorMax();
        engine::Vector2 shift(0.0f), shrinkLow(0.0f), shrinkHigh(0.0f);
        // With a top inset of 88 and a scale of 2, a child with both y anchors at 1 moves by -44.
        // Anchors such as 0.5 match no case and stay. The cases exclude each other, so an axis is
        // either shifted or shrunk.
        for (int axis = 0; axis < 2; ++axis) {
            if (low[axis] == 0.0f && high[axis] == 0.0f) shift[axis] = lowerLeft[axis];
            if (low[axis] == 1.0f && high[axis] == 1.0f) shift[axis] = -upperRight[axis];
            // A part that spans the canvas keeps to the safe area on that axis.
            if (low[axis] == 0.0f && high[axis] == 1.0f) {
                shrinkLow[axis] = lowerLeft[axis];
                shrinkHigh[axis] = -upperRight[axis];
            }
        }
        rect->SetAnchoredPosition(rect->anchoredPosition() + shift);
        rect->SetOffsetMin(rect->offsetMin() + shrinkLow);
        rect->SetOffsetMax(rect->offsetMax() + shrinkHigh);
    }
}

}  // namespace ScreenArea
