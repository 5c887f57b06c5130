// The block surface of the print mesh.
//
// Faces are the unit squares between a filled and an empty cell, wound outward. Around a unit edge the
// four cells give two faces (a crease or a flat seam) or, when two filled cells touch only along the edge
// (diagonal cells), four. Those four are paired into two sheets: at first the two faces of each filled
// cell go together, so blocks touching along an edge stay apart. At a grid point the faces around it are
// joined through its six edges by these pairings; each resulting ring of faces is one sheet and gets a
// vertex of its own. Two blocks touching at a corner so get a vertex each, and every edge then has
// exactly two triangles of one sheet.
//
// One case needs more: two diagonal cells that are also joined around both ends of their edge (a ring of
// blocks closing on itself along an edge). Both ends then hold one sheet, and the edge would have four
// triangles between the same two vertices. Pairing that edge's faces the other way (each empty cell's
// two faces together) splits the sheet at both ends. Switching a pairing only ever splits sheets, never
// joins two, so one pass over the touching edges settles every one of them.
//
// Coplanar faces facing the same way (and, for colours, of one kind) are merged into strips along a row;
// each strip is triangulated between its bottom and top lines using every point that a neighbouring
// strip or an edge of the region has there. So neighbours share every vertex of a common edge (no
// T-junction), and the region's border keeps all its grid points, which the perpendicular faces meeting
// it have too.
#include "export/mesh/PrintMesh.h"

#include "export/mesh/PrintMeshBodies.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>

#include "model/BlockMatrix.h"
#include "model/KindColors.h"

namespace ExporterImporter {

CellGrid::CellGrid(int size)
    : size_(size), codes_(static_cast<size_t>(size + 2) * (size + 2) * (size + 2), uint8_t{0}) {}

CellGrid CellGrid::Of(const BlockMatrix& matrix) {
    CellGrid grid(matrix.Size());
    const int n = matrix.Size();
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) matrix.ReadRow(x, y, 0, n, &grid.codes_[grid.Index(x, y, 0)]);
    return grid;
}

size_t CellGrid::CountFilled() const {
    return static_cast<size_t>(std::count_if(codes_.begin(), codes_.end(), [](uint8_t c) { return c != 0; }));
}

namespace {

using Point = std::array<int, 3>;

Point Step(Point p, int axis, int delta) {
    p[axis] += delta;
    return p;
}

// A face: the unit square in the plane across `axis` whose lowest corner is `corner`.
struct Face {
    int axis;
    Point corner;
};

// The faces at one grid point, in twelve slots: plane axis * 4 + (square below the point along the
// plane's first axis) + 2 * (below along its second axis).
constexpr int kSlots = 12;

int FirstAxis(int axis) {
    return (axis + 1) % 3;
}
int SecondAxis(int axis) {
    return (axis + 2) % 3;
}

// The unit edge along `axis` from `low`: its four cells in turn around it and the faces between
// neighbours in that turn (face i lies between cell i and cell i + 1).
struct Edge {
    std::array<bool, 4> filled;
    std::array<Face, 4> faces;
    // Two filled cells diagonally: four faces.
    bool Touching() const {
        return filled[0] == filled[2] && filled[1] == filled[3] && filled[0] != filled[1];
    }
};

template <class Filled>
Edge EdgeOf(int axis, const Point& low, const Filled& filled) {
    const int c1 = FirstAxis(axis), c2 = SecondAxis(axis);
    const Point k0 = low, k1 = Step(low, c1, -1), k2 = Step(k1, c2, -1), k3 = Step(low, c2, -1);
    return {{filled(k0), filled(k1), filled(k2), filled(k3)},
            {Face{c1, low}, Face{c2, Step(low, c1, -1)}, Face{c1, Step(low, c2, -1)}, Face{c2, low}}};
}

int SlotAt(const Point& g, const Face& f) {
    const int u = FirstAxis(f.axis), v = SecondAxis(f.axis);
    return f.axis * 4 + (f.corner[u] < g[u] ? 1 : 0) + (f.corner[v] < g[v] ? 2 : 0);
}

// The six edges at a grid point, numbered axis * 2 + (0 towards +axis, 1 towards -axis).
Point EdgeLow(const Point& g, int axis, int toward) {
    return toward > 0 ? g : Step(g, axis, -1);
}

// The sheets at a grid point: per slot its sheet (0 to 3), and how many there are.
struct Sheets {
    std::array<bool, kSlots> exists{};
    std::array<uint8_t, kSlots> sheet{};
    int count = 0;
};

// Which faces of a touching edge form a sheet: faces (3, 0) and (1, 2) go round cells 0 and 2; (0, 1) and
// (2, 3) round cells 1 and 3. At first each filled cell's faces go together; a switched edge the other way.
bool PairsAroundCellZero(const Edge& e, bool switched) {
    return e.filled[0] != switched;
}

// The faces at `g` joined through its edges into sheets; `switched` says, per edge at g, whether its
// pairing is switched. Reads only the eight cells around g.
template <class Filled>
Sheets SheetsAround(const Point& g, const Filled& filled, uint8_t switched) {
    std::array<int, kSlots> parent;
    std::iota(parent.begin(), parent.end(), 0);
    const auto find = [&](int s) {
        while (parent[s] != s) s = parent[s] = parent[parent[s]];
        return s;
    };
    const auto join = [&](const Face& a, const Face& b) { parent[find(SlotAt(g, a))] = find(SlotAt(g, b)); };
    Sheets result;
    for (int axis = 0; axis < 3; ++axis)
        for (int du = 0; du < 2; ++du)
            for (int dv = 0; dv < 2; ++dv) {
                const Point corner = Step(Step(g, FirstAxis(axis), -du), SecondAxis(axis), -dv);
                result.exists[axis * 4 + du + 2 * dv] = filled(Step(corner, axis, -1)) != filled(corner);
            }
    for (int axis = 0; axis < 3; ++axis)
        for (int toward : {1, -1}) {
            const Edge e = EdgeOf(axis, EdgeLow(g, axis, toward), filled);
            std::array<int, 4> present;
            int count = 0;
            for (int i = 0; i < 4; ++i)
                if (e.filled[i] != e.filled[(i + 1) % 4]) present[count++] = i;
            if (count == 2) {
                join(e.faces[present[0]], e.faces[present[1]]);
            } else if (count == 4) {
                const bool edgeSwitched = (switched >> (axis * 2 + (toward > 0 ? 0 : 1))) & 1;
                if (PairsAroundCellZero(e, edgeSwitched)) {
                    join(e.faces[3], e.faces[0]);
                    join(e.faces[1], e.faces[2]);
                } else {
                    join(e.faces[0], e.faces[1]);
                    join(e.faces[2], e.faces[3]);
                }
            }
        }
    std::array<int, kSlots> number;
    number.fill(-1);
    for (int s = 0; s < kSlots; ++s) {
        if (!result.exists[s]) continue;
        int& sheet = number[find(s)];
        if (sheet < 0) sheet = result.count++;
        result.sheet[s] = static_cast<uint8_t>(sheet);
    }
    return result;
}

// The eight cells around a grid point as bits: cell g + (dx, dy, dz), each of dx, dy, dz -1 or 0, is bit
// (dx + 1) + 2 (dy + 1) + 4 (dz + 1). Sheets depend on nothing else but the switched edges, so those of
// every pattern without switched edges are worked out once, with the edges at which cells touch.
struct PatternSheets {
    Sheets sheets;
    uint8_t touchingEdges = 0;
};

const std::array<PatternSheets, 256>& SheetsOfPatterns() {
    static const std::array<PatternSheets, 256> table = [] {
        std::array<PatternSheets, 256> all;
        const Point g{1, 1, 1};
        for (int pattern = 0; pattern < 256; ++pattern) {
            const auto filled = [pattern](const Point& c) {
                return ((pattern >> (c[0] + 2 * c[1] + 4 * c[2])) & 1) != 0;
            };
            all[pattern].sheets = SheetsAround(g, filled, 0);
            for (int axis = 0; axis < 3; ++axis)
                for (int toward : {1, -1})
                    if (EdgeOf(axis, EdgeLow(g, axis, toward), filled).Touching())
                        all[pattern].touchingEdges |=
                            static_cast<uint8_t>(1 << (axis * 2 + (toward > 0 ? 0 : 1)));
        }
        return all;
    }();
    return table;
}

class Surface {
  public:
    explicit Surface(const CellGrid& cells) : cells_(cells), n_(cells.Size()) {}

    bool Filled(const Point& cell) const { return cells_.Filled(cell[0], cell[1], cell[2]); }

    Edge EdgeAt(int axis, const Point& low) const {
        return EdgeOf(axis, low, [this](const Point& c) { return Filled(c); });
    }

    static uint64_t EdgeKey(int axis, const Point& low) {
        return (static_cast<uint64_t>(axis) << 60) | (static_cast<uint64_t>(low[0]) << 40) |
               (static_cast<uint64_t>(low[1]) << 20) | static_cast<uint64_t>(low[2]);
    }
    bool Switched(int axis, const Point& low) const { return switched_.count(EdgeKey(axis, low)) > 0; }

    uint8_t PatternAt(const Point& g) const {
        uint8_t pattern = 0;
        for (int bit = 0; bit < 8; ++bit)
            if (Filled({g[0] - 1 + (bit & 1), g[1] - 1 + ((bit >> 1) & 1), g[2] - 1 + ((bit >> 2) & 1)}))
                pattern |= static_cast<uint8_t>(1 << bit);
        return pattern;
    }

    Sheets SheetsAt(const Point& g) const { return SheetsAt(g, PatternAt(g)); }
    Sheets SheetsAt(const Point& g, uint8_t pattern) const {
        const PatternSheets& known = SheetsOfPatterns()[pattern];
        uint8_t switched = 0;
        if (known.touchingEdges != 0 && !switched_.empty())
            for (int axis = 0; axis < 3; ++axis)
                for (int toward : {1, -1}) {
                    const int bit = axis * 2 + (toward > 0 ? 0 : 1);
                    if ((known.touchingEdges >> bit & 1) && Switched(axis, EdgeLow(g, axis, toward)))
                        switched |= static_cast<uint8_t>(1 << bit);
                }
        if (switched == 0) return known.sheets;
        return SheetsAround(
            g, [this](const Point& c) { return Filled(c); }, switched);
    }

    // Switches the pairing of every touching edge whose two sheets share a vertex at both ends.
    void SeparateTouchingEdges() {
        for (int axis = 0; axis < 3; ++axis) {
            const int c1 = FirstAxis(axis), c2 = SecondAxis(axis);
            Point low;
            for (low[axis] = 0; low[axis] < n_; ++low[axis])
                for (low[c1] = 0; low[c1] <= n_; ++low[c1])
                    for (low[c2] = 0; low[c2] <= n_; ++low[c2]) {
                        // Most edges have four alike cells or a plain crease: two reads tell.
                        const bool k0 = Filled(low), k2 = Filled(Step(Step(low, c1, -1), c2, -1));
                        if (k0 != k2) continue;
                        const Edge e = EdgeAt(axis, low);
                        if (!e.Touching() || SeparatedAtAnEnd(axis, low, e)) continue;
                        switched_.insert(EdgeKey(axis, low));
                    }
        }
    }

  private:
    bool SeparatedAtAnEnd(int axis, const Point& low, const Edge& e) const {
        // One face of each sheet: with pairs (3, 0)(1, 2) faces 0 and 1, with (0, 1)(2, 3) faces 0 and 2.
        const int other = PairsAroundCellZero(e, Switched(axis, low)) ? 1 : 2;
        for (const Point& end : {low, Step(low, axis, 1)}) {
            const Sheets sheets = SheetsAt(end);
            if (sheets.sheet[SlotAt(end, e.faces[0])] != sheets.sheet[SlotAt(end, e.faces[other])])
                return true;
        }
        return false;
    }

    const CellGrid& cells_;
    int n_;
    std::unordered_set<uint64_t> switched_;
};

// Vertex numbers of every sheet at every grid point, and the placed, numbered vertices in use.
class SheetVertices {
  public:
    SheetVertices(const Surface& surface, int n, const engine::Vector3& P, const engine::Vector3& S,
                  std::vector<engine::Vector3>& out)
        : surface_(surface), n_(n), P_(P), S_(S), out_(out) {
        const size_t points = static_cast<size_t>(n + 1) * (n + 1) * (n + 1);
        first_.assign(points, 0);
        sheets_.assign(points, 0);
        uint32_t next = 0;
        for (int x = 0; x <= n; ++x)
            for (int y = 0; y <= n; ++y)
                for (int z = 0; z <= n; ++z) {
                    const Point g{x, y, z};
                    const size_t i = Index(g);
                    first_[i] = next;
                    // All eight cells alike: no face touches the point.
                    const uint8_t pattern = surface.PatternAt(g);
                    if (pattern == 0 || pattern == 0xFF) continue;
                    const Sheets sheets = surface.SheetsAt(g, pattern);
                    uint32_t packed = 0;
                    for (int s = 0; s < kSlots; ++s)
                        packed |= static_cast<uint32_t>(sheets.sheet[s]) << (2 * s);
                    sheets_[i] = packed;
                    next += static_cast<uint32_t>(sheets.count);
                }
        numbered_.assign(next, kUnnumbered);
    }

    // The vertex of the sheet that `face` belongs to at grid point `g`.
    uint32_t At(const Point& g, const Face& face) {
        const size_t i = Index(g);
        const uint32_t sheet = (sheets_[i] >> (2 * SlotAt(g, face))) & 3u;
        uint32_t& number = numbered_[first_[i] + sheet];
        if (number == kUnnumbered) {
            number = static_cast<uint32_t>(out_.size());
            out_.push_back(ExporterImporter::PlacedStlObj(
                P_, S_,
                engine::Vector3(static_cast<float>(g[0]), static_cast<float>(g[1]),
                                static_cast<float>(g[2]))));
        }
        return number;
    }

  private:
    static constexpr uint32_t kUnnumbered = UINT32_MAX;
    size_t Index(const Point& g) const {
        return (static_cast<size_t>(g[0]) * (n_ + 1) + static_cast<size_t>(g[1])) * (n_ + 1) +
               static_cast<size_t>(g[2]);
    }
    [[maybe_unused]] const Surface& surface_;
    int n_;
    engine::Vector3 P_, S_;
    std::vector<engine::Vector3>& out_;
    std::vector<uint32_t> first_;   // per grid point: the number of its first sheet
    std::vector<uint32_t> sheets_;  // per grid point: two bits of sheet per slot
    std::vector<uint32_t> numbered_;
};

// Merges the faces of each plane into strips and triangulates them (see the top of the file).
class StripTriangulation {
  public:
    StripTriangulation(const CellGrid& cells, const Surface& surface, SheetVertices& vertices,
                       PrintMesh& mesh, bool mergeAcrossKinds)
        : cells_(cells), surface_(surface), vertices_(vertices), mesh_(mesh), merge_(mergeAcrossKinds) {}

    std::vector<ColorCode> kinds;  // per triangle

    void Run() {
        const int n = cells_.Size();
        labels_.assign(static_cast<size_t>(n) * n, 0);
        for (int axis = 0; axis < 3; ++axis)
            for (int plane = 0; plane <= n; ++plane) {
                LabelPlane(axis, plane);
                for (int row = 0; row < n; ++row) TriangulateRow(axis, plane, row);
            }
    }

  private:
    // 0: no face; otherwise the facing (bit 0: towards -axis) and, unless kinds merge, the kind.
    uint16_t& Label(int along, int row) { return labels_[static_cast<size_t>(row) * cells_.Size() + along]; }
    uint16_t LabelOr0(int along, int row) {
        const int n = cells_.Size();
        return along < 0 || row < 0 || along >= n || row >= n ? 0 : Label(along, row);
    }

    Point Corner(int axis, int plane, int along, int row) const {
        Point p;
        p[axis] = plane;
        p[FirstAxis(axis)] = along;
        p[SecondAxis(axis)] = row;
        return p;
    }

    void LabelPlane(int axis, int plane) {
        const int n = cells_.Size();
        for (int row = 0; row < n; ++row)
            for (int along = 0; along < n; ++along) {
                const Point m = Corner(axis, plane, along, row);
                const Point behind = Step(m, axis, -1);
                const bool low = surface_.Filled(behind), high = surface_.Filled(m);
                uint16_t label = 0;
                if (low != high) {
                    const Point owner = low ? behind : m;
                    const auto kind = static_cast<uint16_t>(cells_.At(owner[0], owner[1], owner[2]));
                    label = static_cast<uint16_t>(2 + (low ? 0 : 1) + (merge_ ? 0 : kind << 2));
                }
                Label(along, row) = label;
            }
    }

    // The points of a strip's line `line` (its bottom or top) where a vertex must be: the ends, and every
    // point that is not inside the run of the same region on the other side of the line.
    void LinePoints(int from, int to, int otherRow, uint16_t label, std::vector<int>& out) {
        out.clear();
        out.push_back(from);
        for (int at = from + 1; at < to; ++at)
            if (!(LabelOr0(at - 1, otherRow) == label && LabelOr0(at, otherRow) == label)) out.push_back(at);
        out.push_back(to);
    }

    void TriangulateRow(int axis, int plane, int row) {
        const int n = cells_.Size();
        for (int along = 0; along < n;) {
            const uint16_t label = Label(along, row);
            int end = along + 1;
            while (end < n && Label(end, row) == label) ++end;
            if (label != 0) Strip(axis, plane, row, along, end, label);
            along = end;
        }
    }

    void Strip(int axis, int plane, int row, int from, int to, uint16_t label) {
        LinePoints(from, to, row - 1, label, bottom_);
        LinePoints(from, to, row + 1, label, top_);
        const bool outwardPositive = (label & 1) == 0;
        // The kind of the strip's first cell: with kinds merged, the strip's triangles take one colour.
        const Point first = Corner(axis, plane, from, row);
        const Point owner = outwardPositive ? Step(first, axis, -1) : first;
        const ColorCode kind = cells_.At(owner[0], owner[1], owner[2]);
        const auto vertex = [&](int along, int line) {
            // A square of this strip at the point: the one after it, or before it at the strip's end.
            const int square = along < to ? along : along - 1;
            return vertices_.At(Corner(axis, plane, along, line),
                                Face{axis, Corner(axis, plane, square, row)});
        };
        size_t b = 0, t = 0;
        while (b + 1 < bottom_.size() || t + 1 < top_.size()) {
            std::array<uint32_t, 3> triangle;
            if (b + 1 < bottom_.size() && (t + 1 == top_.size() || bottom_[b + 1] <= top_[t + 1])) {
                triangle = {vertex(bottom_[b], row), vertex(bottom_[b + 1], row), vertex(top_[t], row + 1)};
                ++b;
            } else {
                triangle = {vertex(bottom_[b], row), vertex(top_[t + 1], row + 1), vertex(top_[t], row + 1)};
                ++t;
            }
            if (!outwardPositive) std::swap(triangle[1], triangle[2]);
            mesh_.triangles.push_back(triangle);
            kinds.push_back(kind);
        }
    }

    const CellGrid& cells_;
    const Surface& surface_;
    SheetVertices& vertices_;
    PrintMesh& mesh_;
    bool merge_;
    std::vector<uint16_t> labels_;
    std::vector<int> bottom_, top_;
};

}  // namespace

PrintMesh BuildPrintMesh(const CellGrid& cells, const engine::Vector3& matrixPosition,
                         const engine::Vector3& matrixScale,
                         std::span<const ExporterImporter::MeshToExport> tubes, PrintMeshOptions options) {
    PrintMesh mesh;
    Surface surface(cells);
    surface.SeparateTouchingEdges();
    {
        SheetVertices vertices(surface, cells.Size(), matrixPosition, matrixScale, mesh.vertices);
        StripTriangulation strips(cells, surface, vertices, mesh, options.mergeAcrossKinds);
        strips.Run();
        // One colour per kind in use, in order of first use.
        std::array<int, 256> material;
        material.fill(-1);
        mesh.materials.reserve(strips.kinds.size());
        for (const ColorCode kind : strips.kinds) {
            int& m = material[static_cast<uint8_t>(kind)];
            if (m < 0) {
                m = static_cast<int>(mesh.colors.size());
                mesh.colors.push_back(GetKindColor(kind));
                mesh.colorNames.emplace_back(ColorCodeName(kind));
            }
            mesh.materials.push_back(static_cast<uint16_t>(m));
        }
    }
    GroupByBody(mesh, 0);
    OrderTouchingPairs(mesh);
    AddTubeShells(mesh, tubes);
    return mesh;
}

double EnclosedVolume(std::span<const engine::Vector3> vertices,
                      std::span<const std::array<uint32_t, 3>> triangles) {
    double volume = 0;
    for (const auto& t : triangles) {
        const glm::dvec3 a(vertices[t[0]]), b(vertices[t[1]]), c(vertices[t[2]]);
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return volume;
}

}  // namespace ExporterImporter
