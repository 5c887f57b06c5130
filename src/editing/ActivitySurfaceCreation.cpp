/*
 * Climbs from a transform to its creation and reads the main matrix size through that creation's
 * block editor.
 */
#include "editing/ActivitySurfaceCreation.h"

#include <algorithm>

#include "editing/BlockEditor.h"
#include "editing/Creation.h"

namespace ActivitySurfaceCreation {

Creation* Find(const engine::Transform& transform) {
    return Creation::GetParentCreation(transform);
}

int MatrixSize(const Creation* creation) {
    const BlockEditor* blockEditor = creation ? creation->BlockEditor() : nullptr;
    // Size() is 0 while the editor has no matrix; the floor of 1 keeps LayerCenter from dividing
    // by zero.
    return blockEditor ? std::max(blockEditor->Size(), 1) : 1;
}

}  // namespace ActivitySurfaceCreation
