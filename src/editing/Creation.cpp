/*
 * Replays the building of a creation: PlayAnimation copies the matrix and empties it, then
 * AnimationStep, run from Update, writes the copy back in step with the elapsed time and turns the
 * object. The three styles share one scheme, in which time gives an end index and the indices
 * since the last frame are revealed. The component also finds its editor and showcase and passes
 * on the editor's tools, which stay null until the editor is found.
 */
#include "editing/Creation.h"

#include <cmath>
#include <numbers>

#include "editing/BlockEditor.h"
#include "editing/Editor.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "model/BlockMatrix.h"
#include "model/Showcase.h"

void Creation::Awake() {
    if (!editor) editor = GetComponent<::Editor>();
}

void Creation::Start() {
    // Scene code may add the editor and the showcase after this component.
    if (!editor) editor = GetComponent<::Editor>();
    if (!showcase) showcase = gameObject().GetComponentInChildren<::Showcase>();
}

void Creation::Update() {
    if (playAnimationOnSpaceKey && engine::Input::GetKeyDown("space")) PlayAnimation();
    if (animationRunning) AnimationStep();
}

::BlockEditor* Creation::BlockEditor() const {
    return editor ? editor->BlockEditor() : nullptr;
}

FreeformTools* Creation::FreeformEditor() const {
    return editor ? editor->FreeformEditor() : nullptr;
}

Creation* Creation::GetParentCreation(const engine::Transform& transform) {
    for (const engine::Transform* t = transform.parent(); t; t = t->parent())
        if (auto* creation = t->gameObject().GetComponent<Creation>()) return creation;
    return nullptr;
}

void Creation::PlayAnimation() {
    ::BlockEditor* blocks = BlockEditor();
    if (!blocks || !blocks->BlockMatrix()) return;
    const ::BlockMatrix& matrix = *blocks->BlockMatrix();
    const int n = matrix.Size();
    animationSize = n;
    animationBlockArray.clear();
    // Two copies are kept: this one holds every cell for the layer and diagonal styles, while
    // animationBlockArray lists only the filled cells, in the order BlockByBlock shows them.
    animationBlockMatrix.assign(static_cast<size_t>(n) * n * n, ::ColorCode::Clear);
    // Layer by layer, snaking along x so that consecutive layers join.
    for (int y = 0; y < n; ++y)
        for (int i = 0; i < n; ++i) {
            // With n = 4, layer 0 runs x = 0 to 3 and layer 1 runs x = 3 to 0.
            const int x = y % 2 == 0 ? i : n - 1 - i;
            for (int z = 0; z < n; ++z) {
                const ::ColorCode code = matrix.GetColorCode(x, y, z);
                if (code != ::ColorCode::Clear) animationBlockArray.emplace_back(code, x, y, z);
            }
        }
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            for (int z = 0; z < n; ++z)
                animationBlockMatrix[(static_cast<size_t>(x) * n + y) * n + z] = matrix.GetColorCode(x, y, z);
    animationTime = 0.0f;
    animationLastIndex = 0;
    animationRunning = true;
    // Must come last, since both copies are read from the live matrix.
    blocks->Clear();
}

void Creation::AnimationStep() {
    ::BlockEditor* blocks = BlockEditor();
    // The Reveal methods use the editor and matrix without a check of their own and rely on this
    // one.
    if (!blocks || !blocks->BlockMatrix()) {
        animationRunning = false;
        return;
    }
    animationTime += engine::Time::deltaTime();
    const float t = animationTime / animationDuration;
    const int n = animationSize;
    int end = animationLastIndex;
    switch (animationStyle) {
        case AnimationStyle::BlockByBlock:
            // The index follows time, not frames: with 200 blocks over 5 seconds, 1 second gives t
            // = 0.2 and end = 40, and a slow frame reveals several blocks at once. In the last
            // frame t may exceed 1, so end can pass the list; RevealBlock ignores the surplus.
            end = static_cast<int>(t * static_cast<float>(animationBlockArray.size()));
            for (int i = animationLastIndex; i < end; ++i) RevealBlock(i);
            break;
        case AnimationStyle::LayerByLayer:
            end = static_cast<int>(static_cast<float>(n) * t);
            for (int i = animationLastIndex; i < end; ++i) RevealLayer(i);
            break;
        case AnimationStyle::Diagonal:
            // A cube has 3n - 2 diagonal fronts, numbered 1 to 3n - 2, so 3n steps cover them all.
            end = static_cast<int>(static_cast<float>(n) * t * 3.0f);
            for (int i = animationLastIndex; i < end; ++i) RevealDiagonal(i);
            break;
    }
    animationLastIndex = end;
    animationRunning = animationTime < animationDuration;
    if (!animationRunning) {
        // The last frame rarely lands on t = 1, so the turn is ended at exactly 0.
        SetYaw(0.0f);
        return;
    }
    // The cosine eases the turn in and out: t = 0.25 gives about 53 degrees, 0.5 gives 180, and
    // 0.75 gives about 307, which is wrapped to -53.
    float yaw = (1.0f - std::cos(std::numbers::pi_v<float> * t)) / 2.0f * 360.0f;
    if (yaw > 180.0f) yaw -= 360.0f;
    SetYaw(yaw);
}

void Creation::RevealBlock(int index) {
    if (index < 0 || index >= static_cast<int>(animationBlockArray.size())) return;
    const PositionBlock& block = animationBlockArray[static_cast<size_t>(index)];
    BlockEditor()->BlockMatrix()->SetColorCode(block.Position(), block.ColorCode());
}

void Creation::RevealLayer(int y) {
    const int n = animationSize;
    if (y < 0 || y >= n) return;
    ::BlockMatrix& matrix = *BlockEditor()->BlockMatrix();
    for (int x = 0; x < n; ++x)
        for (int z = 0; z < n; ++z)
            matrix.SetColorCode(x, y, z, animationBlockMatrix[(static_cast<size_t>(x) * n + y) * n + z]);
}

void Creation::RevealDiagonal(int index) {
    // Step i reveals the front (n - 1 - x) + y + (n - 1 - z) = i - 1, starting at the corner (n - 1, 0, n -
    // 1).
    const int n = animationSize;
    if (index < 1) return;
    ::BlockMatrix& matrix = *BlockEditor()->BlockMatrix();
    for (int x = 0; x < n; ++x)
        for (int z = 0; z < n; ++z) {
            // Solves the front's equation for y, so each column gets at most one cell. With n = 4,
            // index 1 gives y = 0 at x = z = 3 and a negative y elsewhere.
            const int y = index - 1 - (n - 1 - x) - (n - 1 - z);
            if (y >= 0 && y < n)
                matrix.SetColorCode(x, y, z, animationBlockMatrix[(static_cast<size_t>(x) * n + y) * n + z]);
        }
}

void Creation::SetYaw(float degrees) {
    // Replaces only the y angle, so a tilt about x or z is carried over.
    engine::Transform& t = transform();
    const engine::Vector3 angles = engine::EulerAngles(t.localRotation);
    t.localRotation = engine::Euler(angles.x, degrees, angles.z);
}
