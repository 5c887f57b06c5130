#pragma once
// How planes and handles reach their creation: the one place that knows the creation's shape, so the
// plane code needs nothing of the editor beyond the matrix size.
namespace engine {
class Transform;
}
class Creation;

namespace ActivitySurfaceCreation {

// The nearest ancestor carrying a Creation, or nullptr.
Creation* Find(const engine::Transform& transform);
// Edge length of the creation's main matrix; 1 without a creation, so layer maths stays defined.
int MatrixSize(const Creation* creation);

}  // namespace ActivitySurfaceCreation
