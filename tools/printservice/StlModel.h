#pragma once
// The stand-in print service's own reading of an uploaded STL (binary, or ASCII "solid ... endsolid"):
// its triangles and what a print partner measures of them.
#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace printservice {

class NotAnStl : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

using Point = std::array<float, 3>;
using Triangle = std::array<Point, 3>;

struct StlModel {
    std::vector<Triangle> triangles;
};

struct Measurements {
    Point minimum{}, maximum{};               // bounding box, millimetres (STL units)
    double width = 0, depth = 0, height = 0;  // x, y, z extents
    double volume = 0;                        // cubic millimetres, of the closed surface
    double area = 0;                          // square millimetres
    int faces = 0;
    int shells = 0;  // groups of triangles joined by shared corners
};

// Throws NotAnStl for anything that is neither a whole binary STL nor an ASCII one, or that holds no
// triangle or a corner that is not a finite number.
StlModel ReadStl(std::span<const uint8_t> bytes);

Measurements Measure(const StlModel& model);

}  // namespace printservice
