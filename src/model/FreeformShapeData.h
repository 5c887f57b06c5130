#pragma once
// The plain data of a freeform tube that outlives its scene object: the cross-section kind and the stroke
// points. Storage reads and writes these without knowing the freeform subsystem, which builds its tubes
// from them. The shape names are written into creation files, so neither values nor names may change.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/Math.h"

enum class PolylineShape : int32_t {
    Circle = 0,
    Square = 1,
    Hexagon = 2,
    Triangle = 3,
    Heart = 4,
    Star = 5,
};

inline constexpr std::array<std::string_view, 6> kPolylineShapeNames = {"Circle",   "Square", "Hexagon",
                                                                        "Triangle", "Heart",  "Star"};

// "Hexagon"; empty for a value that names no shape.
constexpr std::string_view PolylineShapeName(PolylineShape shape) {
    const auto value = static_cast<int32_t>(shape);
    return value >= 0 && value < static_cast<int32_t>(kPolylineShapeNames.size()) ? kPolylineShapeNames[value]
                                                                                  : std::string_view{};
}

// Case-sensitive, as the creation file stores the names.
constexpr std::optional<PolylineShape> ParsePolylineShape(std::string_view name) {
    for (size_t i = 0; i < kPolylineShapeNames.size(); ++i)
        if (kPolylineShapeNames[i] == name) return static_cast<PolylineShape>(i);
    return std::nullopt;
}

// One point of a tube's stroke: where it was drawn (creation world space) and the tube's radius there.
struct PolylinePoint {
    engine::Vector3 position{0.0f};
    float radius = 0.0f;
    bool operator==(const PolylinePoint&) const = default;
};
