/*
 * One generator, seeded from the random device on first use, feeds every draw, so a seed repeats
 * results only for the same order of calls.
 */
#include "engine/Random.h"

#include <cmath>

namespace engine::Random {

std::mt19937& Generator() {
    static std::mt19937 generator(std::random_device{}());
    return generator;
}

void InitState(uint32_t seed) {
    Generator().seed(seed);
}

float Value() {
    // 24 random bits over 2^24 - 1 gives every float step of [0, 1] including both ends.
    return static_cast<float>(Generator()() >> 8) / 16777215.0f;
}

float Range(float min, float max) {
    return min + (max - min) * Value();
}

int Range(int min, int max) {
    if (max <= min) return min;
    // This distribution includes both its ends, hence max - 1.
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(Generator());
}

Vector3 OnUnitSphere() {
    std::normal_distribution<float> n(0.0f, 1.0f);
    for (;;) {
        Vector3 v(n(Generator()), n(Generator()), n(Generator()));
        const float len = glm::length(v);
        if (len > 1e-6f) return v / len;
    }
}

Vector3 InsideUnitSphere() {
    // Volume grows with the radius cubed; the cube root evens that out, so a Value() of 0.125
    // gives radius 0.5.
    return OnUnitSphere() * std::cbrt(Value());
}

}  // namespace engine::Random
