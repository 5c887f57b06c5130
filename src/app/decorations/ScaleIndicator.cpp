/*
 * Keeps its object's scale in step with the creation's build size, for example 2 / 20 x 0.6, about
 * 0.06, for size 20. The check runs at start and each frame, and sets the scale when the size has
 * changed.
 */
#include "app/decorations/ScaleIndicator.h"

#include "editing/BlockEditor.h"
#include "editing/Creation.h"
#include "engine/GameObject.h"

float ScaleIndicator::ScaleFor(int buildSize) {
    return 2.0f / static_cast<float>(buildSize) * 0.59999996f;
}

void ScaleIndicator::Follow() {
    const ::BlockEditor* blocks = creation ? creation->BlockEditor() : nullptr;
    // Sizes of zero or less are turned away before ScaleFor divides by them.
    if (!blocks || blocks->Size() <= 0 || blocks->Size() == size) return;
    size = blocks->Size();
    transform().localScale = engine::Vector3(ScaleFor(size));
}
