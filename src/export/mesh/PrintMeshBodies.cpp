// The print mesh's bodies: the block surface's triangles grouped sheet by sheet, and each tube welded
// into a closed solid of its own.
#include <algorithm>
#include <bit>
#include <map>
#include <numeric>
#include <unordered_map>

#include "export/mesh/PrintMeshBodies.h"
#include "formats/Errors.h"

namespace ExporterImporter {

namespace {

class Bodies {
  public:
    explicit Bodies(size_t vertices) : parent_(vertices) { std::iota(parent_.begin(), parent_.end(), 0u); }
    uint32_t Find(uint32_t v) {
        while (parent_[v] != v) v = parent_[v] = parent_[parent_[v]];
        return v;
    }
    void Join(uint32_t a, uint32_t b) { parent_[Find(a)] = Find(b); }

  private:
    std::vector<uint32_t> parent_;
};

struct PositionKey {
    uint32_t x, y, z;
    bool operator==(const PositionKey&) const = default;
};
struct PositionHash {
    size_t operator()(const PositionKey& k) const {
        return (static_cast<size_t>(k.x) * 73856093u) ^ (static_cast<size_t>(k.y) * 19349663u) ^
               (static_cast<size_t>(k.z) * 83492791u);
    }
};

PositionKey KeyOf(const engine::Vector3& p) {
    // +0 turns -0 into 0, so that both signs of zero weld.
    return {std::bit_cast<uint32_t>(p.x + 0.0f), std::bit_cast<uint32_t>(p.y + 0.0f),
            std::bit_cast<uint32_t>(p.z + 0.0f)};
}

// Every directed edge once, and its reverse once: a closed, consistently wound surface.
bool Closed(std::span<const std::array<uint32_t, 3>> triangles) {
    std::map<std::pair<uint32_t, uint32_t>, int> uses;
    for (const auto& t : triangles)
        for (int i = 0; i < 3; ++i) ++uses[{t[i], t[(i + 1) % 3]}];
    for (const auto& [edge, count] : uses) {
        const auto reverse = uses.find({edge.second, edge.first});
        if (count != 1 || reverse == uses.end() || reverse->second != 1) return false;
    }
    return true;
}

}  // namespace

void GroupByBody(PrintMesh& mesh, size_t firstTriangle) {
    Bodies bodies(mesh.vertices.size());
    for (size_t i = firstTriangle; i < mesh.triangles.size(); ++i) {
        const auto& t = mesh.triangles[i];
        bodies.Join(t[0], t[1]);
        bodies.Join(t[1], t[2]);
    }
    // Each body's number in the order its first triangle comes; a stable sort keeps the order within.
    std::unordered_map<uint32_t, uint32_t> number;
    std::vector<uint32_t> bodyOf(mesh.triangles.size() - firstTriangle);
    for (size_t i = firstTriangle; i < mesh.triangles.size(); ++i) {
        const uint32_t root = bodies.Find(mesh.triangles[i][0]);
        const auto [it, added] = number.try_emplace(root, static_cast<uint32_t>(number.size()));
        bodyOf[i - firstTriangle] = it->second;
    }
    std::vector<size_t> order(bodyOf.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return bodyOf[a] < bodyOf[b]; });
    std::vector<std::array<uint32_t, 3>> triangles(order.size());
    std::vector<uint16_t> materials(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        triangles[i] = mesh.triangles[firstTriangle + order[i]];
        materials[i] = mesh.materials[firstTriangle + order[i]];
    }
    std::copy(triangles.begin(), triangles.end(),
              mesh.triangles.begin() + static_cast<ptrdiff_t>(firstTriangle));
    std::copy(materials.begin(), materials.end(),
              mesh.materials.begin() + static_cast<ptrdiff_t>(firstTriangle));
    mesh.bodies += number.size();
}

namespace {

using Edge = std::pair<uint32_t, uint32_t>;
struct EdgeHash {
    // 64 bits whatever size_t is (32 in the browser build, where a shift by 32 is undefined).
    size_t operator()(const Edge& e) const {
        return std::hash<uint64_t>{}(static_cast<uint64_t>(e.first) << 32 ^ e.second);
    }
};

// The triangles of each edge whose two corner positions four triangles share (vertex numbers of one
// position stand for the same place).
std::vector<std::array<uint32_t, 4>> TouchingEdgeGroups(const PrintMesh& mesh, std::vector<uint32_t>& place) {
    std::unordered_map<PositionKey, uint32_t, PositionHash> places;
    place.resize(mesh.vertices.size());
    std::vector<bool> shared;
    for (size_t v = 0; v < mesh.vertices.size(); ++v) {
        const auto [it, added] =
            places.try_emplace(KeyOf(mesh.vertices[v]), static_cast<uint32_t>(places.size()));
        place[v] = it->second;
        if (added)
            shared.push_back(false);
        else
            shared[it->second] = true;
    }
    std::unordered_map<Edge, std::vector<uint32_t>, EdgeHash> users;
    for (size_t i = 0; i < mesh.triangles.size(); ++i) {
        const auto& t = mesh.triangles[i];
        for (int k = 0; k < 3; ++k) {
            const uint32_t a = place[t[k]], b = place[t[(k + 1) % 3]];
            if (shared[a] || shared[b])
                users[{std::min(a, b), std::max(a, b)}].push_back(static_cast<uint32_t>(i));
        }
    }
    std::vector<std::array<uint32_t, 4>> groups;
    for (const auto& [edge, triangles] : users)
        if (triangles.size() == 4) groups.push_back({triangles[0], triangles[1], triangles[2], triangles[3]});
    return groups;
}

// Whether triangles a and b share an edge of vertex numbers (one sheet's pair), not only its places.
bool SameSheetPair(const PrintMesh& mesh, uint32_t a, uint32_t b) {
    int shared = 0;
    for (uint32_t u : mesh.triangles[a])
        for (uint32_t v : mesh.triangles[b]) shared += u == v;
    return shared >= 2;
}

}  // namespace

void OrderTouchingPairs(PrintMesh& mesh) {
    std::vector<uint32_t> place;
    const std::vector<std::array<uint32_t, 4>> groups = TouchingEdgeGroups(mesh, place);
    if (groups.empty()) return;
    std::unordered_map<uint32_t, std::vector<uint32_t>> groupsOf;
    for (size_t g = 0; g < groups.size(); ++g)
        for (uint32_t t : groups[g]) groupsOf[t].push_back(static_cast<uint32_t>(g));
    const auto partnerIn = [&](const std::array<uint32_t, 4>& group, uint32_t t) {
        for (uint32_t other : group)
            if (other != t && SameSheetPair(mesh, t, other)) return other;
        return t;
    };

    // The triangles in their order, except that the first triangle of a touching edge to come brings its
    // partner right after it (and that one its own partners, and so on).
    const size_t n = mesh.triangles.size();
    std::vector<bool> emitted(n), started(groups.size());
    std::vector<size_t> order;
    order.reserve(n);
    std::vector<uint32_t> next;
    for (uint32_t t = 0; t < n; ++t) {
        next.push_back(t);
        while (!next.empty()) {
            const uint32_t x = next.back();
            next.pop_back();
            if (emitted[x]) continue;
            emitted[x] = true;
            order.push_back(x);
            const auto it = groupsOf.find(x);
            if (it == groupsOf.end()) continue;
            // The first edge's partner on top, so that it comes next.
            for (auto g = it->second.rbegin(); g != it->second.rend(); ++g) {
                if (started[*g]) continue;
                started[*g] = true;
                if (const uint32_t partner = partnerIn(groups[*g], x); !emitted[partner])
                    next.push_back(partner);
            }
        }
    }

    // A triangle with two touching edges brings two partners, and the first one's own partners may come
    // between it and the second. Such an edge is settled by moving the partner up; a move can only
    // unsettle an edge whose first triangle it becomes, so a few rounds settle all.
    for (int round = 0; round < 8; ++round) {
        std::vector<size_t> position(n);
        for (size_t i = 0; i < n; ++i) position[order[i]] = i;
        bool moved = false;
        for (const auto& group : groups) {
            std::array<uint32_t, 4> byPosition = group;
            std::sort(byPosition.begin(), byPosition.end(),
                      [&](uint32_t a, uint32_t b) { return position[a] < position[b]; });
            if (SameSheetPair(mesh, byPosition[0], byPosition[1])) continue;
            const uint32_t first = byPosition[0], partner = partnerIn(group, first);
            order.erase(order.begin() + static_cast<ptrdiff_t>(position[partner]));
            order.insert(order.begin() + static_cast<ptrdiff_t>(position[first]) + 1, partner);
            for (size_t i = 0; i < n; ++i) position[order[i]] = i;
            moved = true;
        }
        if (!moved) break;
    }
    std::vector<std::array<uint32_t, 3>> triangles(n);
    std::vector<uint16_t> materials(n);
    for (size_t i = 0; i < n; ++i) {
        triangles[i] = mesh.triangles[order[i]];
        materials[i] = mesh.materials[order[i]];
    }
    mesh.triangles = std::move(triangles);
    mesh.materials = std::move(materials);
}

void AddTubeShells(PrintMesh& mesh, std::span<const ExporterImporter::MeshToExport> tubes) {
    for (const ExporterImporter::MeshToExport& tube : tubes) {
        if (!tube.mesh || tube.builtOnDemand || !tube.mesh->colors().empty()) continue;
        std::unordered_map<PositionKey, uint32_t, PositionHash> welded;
        std::vector<std::array<uint32_t, 3>> shell;
        const size_t firstVertex = mesh.vertices.size();
        ExporterImporter::ForEachMeshCorners(
            std::span(&tube, 1), ExporterImporter::Placement::StlObj, false,
            [&](ExporterImporter::Corners& c) {
                for (size_t i = 0; i + 2 < c.vertices.size(); i += 3) {
                    std::array<uint32_t, 3> t;
                    for (int k = 0; k < 3; ++k) {
                        const auto [it, added] = welded.try_emplace(
                            KeyOf(c.vertices[i + k]), static_cast<uint32_t>(mesh.vertices.size()));
                        if (added) mesh.vertices.push_back(c.vertices[i + k] + 0.0f);
                        t[k] = it->second;
                    }
                    // The caps' collapsed triangles and the joints between two rings that coincide.
                    if (t[0] != t[1] && t[1] != t[2] && t[2] != t[0]) shell.push_back(t);
                }
            });
        if (shell.empty()) {
            mesh.vertices.resize(firstVertex);
            continue;
        }
        if (!Closed(shell))
            throw formats::FormatError(
                "a freeform shape of the creation is not a closed surface, so it cannot be printed");
        if (EnclosedVolume(mesh.vertices, shell) < 0)
            for (auto& t : shell) std::swap(t[1], t[2]);
        const auto material = static_cast<uint16_t>(mesh.colors.size());
        mesh.colors.push_back(tube.color.value_or(engine::Color(0.92f, 0.92f, 0.92f, 1.0f)));
        mesh.colorNames.emplace_back("Freeform shape");
        mesh.triangles.insert(mesh.triangles.end(), shell.begin(), shell.end());
        mesh.materials.insert(mesh.materials.end(), shell.size(), material);
        ++mesh.bodies;
    }
}

}  // namespace ExporterImporter
