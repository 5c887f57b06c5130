/*
 * Reads an STL file, binary or text, into a list of triangles and measures it. ReadStl picks the
 * format and throws NotAnStl for anything it cannot use, so a model it returns has at least one
 * triangle and only finite coordinates. Measure depends on both: it starts from the first corner
 * and counts shells with a map ordered by position.
 */
#include "StlModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numeric>
#include <sstream>
#include <string>

namespace printservice {

namespace {

// 84 is an 80-byte header and a 4-byte facet count. A facet is 12 bytes of normal, 36 of corners
// and 2 more that are not read.
constexpr size_t kHeaderBytes = 84, kFacetBytes = 50;

float ReadFloat(const uint8_t* at) {
    // Put together byte by byte as little-endian, so the host's byte order does not matter; facets
    // of 50 bytes also leave many floats unaligned.
    uint32_t bits = uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool IsBinary(std::span<const uint8_t> bytes) {
    if (bytes.size() < kHeaderBytes) return false;
    const uint32_t count = uint32_t{bytes[80]} | uint32_t{bytes[81]} << 8 | uint32_t{bytes[82]} << 16 |
                           uint32_t{bytes[83]} << 24;
    // The size must fit the count exactly: 2 facets need 84 + 100 = 184 bytes. The 64-bit product
    // cannot overflow for any 32-bit count.
    return bytes.size() == kHeaderBytes + uint64_t{count} * kFacetBytes;
}

StlModel ReadBinary(std::span<const uint8_t> bytes) {
    StlModel model;
    // Equals the count in the header, because IsBinary has already compared the two.
    const size_t count = (bytes.size() - kHeaderBytes) / kFacetBytes;
    model.triangles.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* facet = bytes.data() + kHeaderBytes + i * kFacetBytes + 12;  // past the normal
        for (int corner = 0; corner < 3; ++corner)
            for (int axis = 0; axis < 3; ++axis)
                model.triangles[i][corner][axis] = ReadFloat(facet + (corner * 3 + axis) * 4);
    }
    return model;
}

StlModel ReadAscii(std::span<const uint8_t> bytes) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // Keeps the decimal point a point whatever the global locale is.
    in.imbue(std::locale::classic());
    std::string word;
    if (!(in >> word) || word != "solid") throw NotAnStl("The file is not an STL model");
    StlModel model;
    Triangle triangle{};
    int corner = 0;
    bool ended = false;
    // Goes word by word and skips words it does not know, among them the normals, so line breaks
    // and indentation do not matter. The corner count returns to zero at each "endloop".
    while (in >> word) {
        if (word == "vertex") {
            if (corner == 3) throw NotAnStl("The STL model has a facet with more than three corners");
            Point& p = triangle[corner++];
            if (!(in >> p[0] >> p[1] >> p[2])) throw NotAnStl("The STL model has an unreadable corner");
        } else if (word == "endloop") {
            if (corner != 3) throw NotAnStl("The STL model has a facet without three corners");
            model.triangles.push_back(triangle);
            corner = 0;
        } else if (word == "endsolid") {
            ended = true;
            // Anything after the first "endsolid" is ignored.
            break;
        }
    }
    if (!ended) throw NotAnStl("The STL model ends early");
    return model;
}

// Union-find over corners that share a position.
int CountShells(const StlModel& model) {
    std::vector<size_t> parent(model.triangles.size());
    std::iota(parent.begin(), parent.end(), size_t{0});
    const auto root = [&](size_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    std::map<Point, size_t> firstTriangleAt;
    for (size_t t = 0; t < model.triangles.size(); ++t)
        for (const Point& p : model.triangles[t]) {
            auto [it, added] = firstTriangleAt.emplace(p, t);
            // A corner seen before joins this triangle's group to that of the first triangle
            // there. Positions must be equal exactly, and one common corner is enough to connect
            // two triangles.
            if (!added) parent[root(t)] = root(it->second);
        }
    int shells = 0;
    // Each group has one triangle that is its own root, so counting roots counts shells.
    for (size_t t = 0; t < parent.size(); ++t) shells += root(t) == t;
    return shells;
}

}  // namespace

StlModel ReadStl(std::span<const uint8_t> bytes) {
    StlModel model;
    // The binary test goes first because a binary header may also begin with "solid".
    if (IsBinary(bytes))
        model = ReadBinary(bytes);
    else if (bytes.size() >= 5 && std::memcmp(bytes.data(), "solid", 5) == 0)
        model = ReadAscii(bytes);
    else
        throw NotAnStl("The file is not an STL model");
    if (model.triangles.empty()) throw NotAnStl("The STL model holds no triangles");
    for (const Triangle& t : model.triangles)
        for (const Point& p : t)
            for (float v : p)
                if (!std::isfinite(v)) throw NotAnStl("The STL model has a corner that is not a number");
    return model;
}

Measurements Measure(const StlModel& model) {
    Measurements m;
    m.minimum = m.maximum = model.triangles.front()[0];
    double signedVolume = 0;
    for (const Triangle& t : model.triangles) {
        for (const Point& p : t)
            for (int axis = 0; axis < 3; ++axis) {
                m.minimum[axis] = std::min(m.minimum[axis], p[axis]);
                m.maximum[axis] = std::max(m.maximum[axis], p[axis]);
            }
        const double ax = t[0][0], ay = t[0][1], az = t[0][2];
        const double bx = t[1][0], by = t[1][1], bz = t[1][2];
        const double cx = t[2][0], cy = t[2][1], cz = t[2][2];
        // The tetrahedron from the origin: summed over a closed surface it gives the enclosed volume.
        signedVolume +=
            (ax * (by * cz - bz * cy) - ay * (bx * cz - bz * cx) + az * (bx * cy - by * cx)) / 6.0;
        const double ux = bx - ax, uy = by - ay, uz = bz - az, vx = cx - ax, vy = cy - ay, vz = cz - az;
        const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        // The cross product of two edges is twice the triangle's area.
        m.area += std::sqrt(nx * nx + ny * ny + nz * nz) / 2.0;
    }
    m.width = m.maximum[0] - m.minimum[0];
    m.depth = m.maximum[1] - m.minimum[1];
    m.height = m.maximum[2] - m.minimum[2];
    // The sum is negative when the facets wind inwards, so the sign is dropped.
    m.volume = std::abs(signedVolume);
    m.faces = static_cast<int>(model.triangles.size());
    m.shells = CountShells(model);
    return m;
}

}  // namespace printservice
