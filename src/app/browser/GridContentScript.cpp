/*
 * Sets the grid's cell size once, at start, from the canvas width: 1080 gives (1080 - 30) / 2 =
 * 525 by 393.75. If the canvas or a needed component is not found, the authored size stays.
 */
#include "app/browser/GridContentScript.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"

engine::Vector2 GridContentScript::CellSize(float canvasWidth) {
    const float w = (canvasWidth - 30.0f) * 0.5f;
    return {w, 0.75f * w};
}

void GridContentScript::Start() {
    engine::GameObject* canvas = gameObject().scene().Find("Canvas");
    auto* grid = gameObject().GetComponent<engine::ui::GridLayoutGroup>();
    auto* scaler = canvas ? canvas->GetComponent<engine::ui::Canvas>() : nullptr;
    if (grid && scaler) grid->cellSize = CellSize(scaler->size().x);
}
