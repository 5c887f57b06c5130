#pragma once
// The one shared random generator. Everything random in the system draws from it, so a test or a
// `--seed` run can make it repeatable.
#include <cstdint>
#include <random>

#include "engine/Math.h"

namespace engine::Random {

void InitState(uint32_t seed);
std::mt19937& Generator();

// Uniform float in [min, max] (both ends may occur).
float Range(float min, float max);
// Uniform integer in [min, max) (max excluded); returns min when max <= min.
int Range(int min, int max);
// Uniform in [0, 1].
float Value();
Vector3 OnUnitSphere();
Vector3 InsideUnitSphere();

}  // namespace engine::Random
