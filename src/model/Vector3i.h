/*
 * Provides the integer vector used for cell coordinates, with componentwise arithmetic, box tests
 * and conversion to and from the engine's float vector. Operators return new values, while Set,
 * Scale and the compound assignments change the object in place. Lengths are built on one another:
 * Distance subtracts and takes magnitude, which is the root of sqrMagnitude. Products and sums are
 * formed in int before any conversion to float, so operands must be small enough for the int
 * result to fit.
 */
#pragma once
// Integer 3-vector addressing cells: x, y (up), z. Arithmetic is plain 32-bit; division truncates
// toward zero.
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/Math.h"

namespace IntVectors {

struct Vector3i {
    static constexpr int X_INDEX = 0;
    static constexpr int Y_INDEX = 1;
    static constexpr int Z_INDEX = 2;

    int x = 0, y = 0, z = 0;

    constexpr Vector3i() = default;
    constexpr Vector3i(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
    // Truncates each component toward zero (1.9 -> 1, -1.9 -> -1).
    explicit Vector3i(const engine::Vector3& v)
        : x(static_cast<int>(v.x)), y(static_cast<int>(v.y)), z(static_cast<int>(v.z)) {}
    // Implicit, unlike the truncating constructor, so a cell can be passed where a float vector is
    // expected. Components beyond 16777216 in size may be rounded.
    operator engine::Vector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    // Returns a reference, so v[1] = 5 sets y. An index outside 0 to 2 throws.
    int& operator[](int index) {
        switch (index) {
            case X_INDEX:
                return x;
            case Y_INDEX:
                return y;
            case Z_INDEX:
                return z;
        }
        throw std::out_of_range("Invalid Vector3i index!");
    }
    // Borrows the switch of the mutable overload; the cast is harmless because the component is
    // only read and returned by value.
    int operator[](int index) const { return const_cast<Vector3i&>(*this)[index]; }

    void Set(int newX, int newY, int newZ) { x = newX, y = newY, z = newZ; }
    void Scale(const Vector3i& s) { x *= s.x, y *= s.y, z *= s.z; }

    // The sum must fit in an int: a single component of 46340 still does, 46341 does not.
    float sqrMagnitude() const { return static_cast<float>(x * x + y * y + z * z); }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    static float SqrMagnitude(const Vector3i& a) { return a.sqrMagnitude(); }
    static float Magnitude(const Vector3i& a) { return a.magnitude(); }
    static float Distance(const Vector3i& a, const Vector3i& b) { return (a - b).magnitude(); }

    // from <= v < to in every component.
    bool IsWithinBounds(const Vector3i& from, const Vector3i& to) const {
        // With from (0, 0, 0) and to (16, 16, 16), 15 is inside and 16 is not, so adjoining boxes
        // share no cell. A box whose `to` does not exceed `from` on some axis contains nothing.
        return x >= from.x && y >= from.y && z >= from.z && x < to.x && y < to.y && z < to.z;
    }

    constexpr Vector3i operator+(const Vector3i& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3i operator-(const Vector3i& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3i operator-() const { return {-x, -y, -z}; }
    constexpr Vector3i operator*(int s) const { return {x * s, y * s, z * s}; }
    friend constexpr Vector3i operator*(int s, const Vector3i& v) { return v * s; }
    // Since -1 / 16 is 0, cells -15 to 15 all land on 0; this is not a floor division. The divisor
    // must not be 0.
    constexpr Vector3i operator/(int d) const { return {x / d, y / d, z / d}; }
    Vector3i& operator+=(const Vector3i& o) { return *this = *this + o; }
    Vector3i& operator-=(const Vector3i& o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3i& o) const = default;
    bool Equals(const Vector3i& o) const { return *this == o; }

    // Works per component, so the result may equal neither argument: (1, 5, 2) and (3, 0, 4) give
    // (1, 0, 2).
    static constexpr Vector3i Min(const Vector3i& a, const Vector3i& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3i Max(const Vector3i& a, const Vector3i& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    static constexpr int Dot(const Vector3i& l, const Vector3i& r) {
        return l.x * r.x + l.y * r.y + l.z * r.z;
    }
    // Order matters: right cross up is forward, and swapping the operands negates the result.
    static constexpr Vector3i Cross(const Vector3i& l, const Vector3i& r) {
        return {l.y * r.z - l.z * r.y, l.z * r.x - l.x * r.z, l.x * r.y - l.y * r.x};
    }

    // These are functions because a class cannot hold constexpr static members of its own, still
    // incomplete type.
    static constexpr Vector3i zero() { return {0, 0, 0}; }
    static constexpr Vector3i one() { return {1, 1, 1}; }
    static constexpr Vector3i right() { return {1, 0, 0}; }
    static constexpr Vector3i left() { return {-1, 0, 0}; }
    static constexpr Vector3i up() { return {0, 1, 0}; }
    static constexpr Vector3i down() { return {0, -1, 0}; }
    static constexpr Vector3i forward() { return {0, 0, 1}; }
    static constexpr Vector3i back() { return {0, 0, -1}; }

    std::string ToString() const {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
    }
};

}  // namespace IntVectors

using IntVectors::Vector3i;
