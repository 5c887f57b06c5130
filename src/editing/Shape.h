#pragma once
// The brush shape of the draw, erase and paint tools.
#include <cstdint>

enum class Shape : int32_t {
    Sphere = 0,
    Cube = 1,
};
