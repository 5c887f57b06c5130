#pragma once
// The little figure beside a creation that shows how big one block is: scaled 2 / size x 0.59999996 (the
// float just below 0.6) whenever the creation's build size changes.
#include "engine/Component.h"

class Creation;

class ScaleIndicator : public engine::Component {
  public:
    int size = 100;
    ::Creation* creation = nullptr;

    static float ScaleFor(int buildSize);
    void Start() override { Follow(); }
    void Update() override { Follow(); }

  private:
    void Follow();
};
