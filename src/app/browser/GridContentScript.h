#pragma once
// Sizes the grid of the creations browser to the screen: two columns of 4:3 cells across the canvas,
// (w, 0.75 w) with w = (canvas width - 30) / 2.
#include "engine/Component.h"
#include "engine/Math.h"

class GridContentScript : public engine::Component {
  public:
    static engine::Vector2 CellSize(float canvasWidth);
    void Start() override;
};
