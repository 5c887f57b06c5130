// Freeform tubes: rebuilding the mesh of a 500-point tube for each cross-section, and a ray cast against
// 200 tubes through the scene's colliders. Each benchmark also times a plain pass over the same triangles
// and reports the ratio as "vs_plain_pass": for the rebuild, copying the finished triangles' corners,
// normals and indices into the mesh's lists; for the ray cast, testing the ray against every triangle of
// every tube one by one.
// BM_LoadShapes/<n>: drawing n one-point tubes as loading a creation does, and clearing them again with
// the frame that destroys them, against the same for a quarter as many in the same iteration:
// per_shape_ratio = (time per shape at n) / (time per shape at n / 4) (target: 1, linear).
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "editing/Creation.h"
#include "editing/Editor.h"
#include "engine/Collider.h"
#include "engine/Layers.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "freeform/FreeformEditor.h"
#include "freeform/Polyline.h"

namespace {

using engine::Vector3;
using Triangle = std::array<Vector3, 3>;

constexpr int kPasses = 20;

// A stroke that bends in all three directions, 0.04 between points.
std::vector<Vector3> Stroke(int points, const Vector3& offset) {
    std::vector<Vector3> stroke;
    for (int i = 0; i < points; ++i) {
        const float t = 0.04f * static_cast<float>(i);
        stroke.push_back(offset + Vector3(t, 0.2f * std::sin(3.0f * t), 0.15f * std::cos(2.0f * t)));
    }
    return stroke;
}

Polyline& MakeTube(engine::Scene& scene, PolylineShape shape, const std::vector<Vector3>& points,
                   float radius) {
    Polyline::RegisterTemplate();
    Polyline& tube = *scene.Instantiate(Polyline::kTemplateName).GetComponent<Polyline>();
    tube.SetShape(shape);
    for (const Vector3& p : points) tube.AddPoint(p, radius, 0.0f);
    tube.RefreshMesh();
    return tube;
}

std::vector<Triangle> TrianglesOf(const engine::Mesh& mesh, const engine::Matrix4x4& toWorld) {
    std::vector<Triangle> triangles;
    const auto& v = mesh.vertices();
    const auto& indices = mesh.GetTriangles(0);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Triangle t;
        for (int k = 0; k < 3; ++k) t[k] = Vector3(toWorld * engine::Vector4(v[indices[i + k]], 1.0f));
        triangles.push_back(t);
    }
    return triangles;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// ---- Rebuild ----

// Seconds per pass of writing every triangle's corners, one normal per corner and the indices into lists
// that keep their capacity, as the rebuild does once it knows the triangles.
double PlainCopySeconds(const std::vector<Triangle>& triangles) {
    std::vector<Vector3> vertices, normals;
    std::vector<uint32_t> indices;
    const auto start = std::chrono::steady_clock::now();
    for (int pass = 0; pass < kPasses; ++pass) {
        vertices.clear();
        normals.clear();
        indices.clear();
        for (const Triangle& t : triangles)
            for (const Vector3& corner : t) {
                indices.push_back(static_cast<uint32_t>(vertices.size()));
                vertices.push_back(corner);
                normals.push_back(Vector3(0, 1, 0));
            }
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(normals.data());
        benchmark::DoNotOptimize(indices.data());
        benchmark::ClobberMemory();
    }
    return Seconds(std::chrono::steady_clock::now() - start) / kPasses;
}

void BM_RebuildTube500(benchmark::State& state) {
    const auto shape = static_cast<PolylineShape>(state.range(0));
    engine::Scene scene("Bench");
    Polyline& tube = MakeTube(scene, shape, Stroke(500, Vector3(0.0f)), 0.05f);
    std::chrono::steady_clock::duration total{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        tube.RefreshMesh();
        total += std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(tube.Mesh()->vertices().data());
    }
    const std::vector<Triangle> triangles = TrianglesOf(*tube.Mesh(), tube.transform().localToWorldMatrix());
    const double perRebuild = Seconds(total) / static_cast<double>(state.iterations());
    state.counters["vs_plain_pass"] = perRebuild / PlainCopySeconds(triangles);
    state.counters["triangles"] = static_cast<double>(triangles.size());
    state.SetLabel(std::string(PolylineShapeName(shape)));
}
BENCHMARK(BM_RebuildTube500)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// ---- Ray cast ----

// Front faces only, as the colliders test them.
bool HitTriangle(const Triangle& t, const engine::Ray& r, float& outT) {
    const Vector3 e1 = t[1] - t[0], e2 = t[2] - t[0];
    const Vector3 p = glm::cross(r.direction, e2);
    const float det = glm::dot(e1, p);
    if (det < 1e-12f) return false;
    const Vector3 s = r.origin - t[0];
    const float u = glm::dot(s, p);
    if (u < 0.0f || u > det) return false;
    const Vector3 q = glm::cross(s, e1);
    const float v = glm::dot(r.direction, q);
    if (v < 0.0f || u + v > det) return false;
    outT = glm::dot(e2, q) / det;
    return outT >= 0.0f;
}

float NearestByPlainPass(const std::vector<Triangle>& triangles, const engine::Ray& ray) {
    float nearest = std::numeric_limits<float>::infinity();
    for (const Triangle& t : triangles) {
        float d;
        if (HitTriangle(t, ray, d) && d < nearest) nearest = d;
    }
    return nearest;
}

struct TubeField {
    static constexpr int kTubes = 200;
    engine::Scene scene{"Bench"};
    std::vector<Triangle> triangles;
    std::vector<engine::Ray> rays;

    TubeField() {
        // 20 rows of 10 tubes of 40 points in the build cube, side by side in x and y, staggered in z.
        for (int i = 0; i < kTubes; ++i) {
            const Vector3 offset(-1.0f + 0.2f * (i % 10), -0.95f + 0.1f * (i / 10), -0.8f + 0.08f * (i % 20));
            Polyline& tube = MakeTube(scene, PolylineShape::Hexagon, Stroke(40, offset), 0.03f);
            const auto found = TrianglesOf(*tube.Mesh(), tube.transform().localToWorldMatrix());
            triangles.insert(triangles.end(), found.begin(), found.end());
        }
        // Rays from where the editor's camera sits, through a grid of points across the cube.
        const Vector3 eye(0.3f, 1.6f, -4.0f);
        for (int x = 0; x < 16; ++x)
            for (int y = 0; y < 16; ++y) {
                const Vector3 target(-0.9f + 0.12f * x, -0.9f + 0.12f * y, 0.0f);
                rays.emplace_back(eye, target - eye);
            }
        // The colliders build their trees on the first cast that reaches them; do that before timing.
        for (const engine::Ray& ray : rays) Cast(ray);
    }
    std::optional<engine::RaycastHit> Cast(const engine::Ray& ray) const {
        return engine::Physics::Raycast(scene, ray, engine::Physics::kInfinity,
                                        engine::Layers::Mask(engine::Layers::Freeform));
    }
};

void BM_RaycastAgainst200Tubes(benchmark::State& state) {
    TubeField field;
    // Both ways must agree on what the rays hit, or the comparison means nothing.
    for (const engine::Ray& ray : field.rays) {
        const auto hit = field.Cast(ray);
        const float plain = NearestByPlainPass(field.triangles, ray);
        if (hit.has_value() != std::isfinite(plain) || (hit && std::abs(hit->distance - plain) > 1e-3f)) {
            state.SkipWithError("the colliders and the plain pass disagree about a ray");
            return;
        }
    }
    size_t next = 0, hits = 0;
    std::chrono::steady_clock::duration total{};
    for (auto _ : state) {
        const engine::Ray& ray = field.rays[next++ % field.rays.size()];
        const auto start = std::chrono::steady_clock::now();
        const auto hit = field.Cast(ray);
        total += std::chrono::steady_clock::now() - start;
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    const auto start = std::chrono::steady_clock::now();
    for (const engine::Ray& ray : field.rays)
        benchmark::DoNotOptimize(NearestByPlainPass(field.triangles, ray));
    const double plain =
        Seconds(std::chrono::steady_clock::now() - start) / static_cast<double>(field.rays.size());
    state.counters["vs_plain_pass"] = Seconds(total) / static_cast<double>(state.iterations()) / plain;
    state.counters["triangles"] = static_cast<double>(field.triangles.size());
    state.counters["hit_fraction"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastAgainst200Tubes)->Unit(benchmark::kMicrosecond);

// ---- Loading many tubes ----

// Seconds to draw `count` one-point tubes through the freeform editor, as loading does, then clear them
// and run the frame that destroys them.
double LoadAndClearSeconds(size_t count) {
    engine::Scene scene("Editor");
    engine::GameObject& root = scene.CreateGameObject("Creation");
    root.AddComponent<Creation>();
    root.AddComponent<Editor>();
    auto& freeform =
        scene.CreateGameObject(FreeformEditor::kObjectName, &root.transform()).AddComponent<FreeformEditor>();
    scene.RunFrame(0.0f);
    std::vector<Database::FreeformShape> shapes(count, {ColorCode::Stone, PolylineShape::Hexagon, {}});
    for (size_t i = 0; i < count; ++i)
        shapes[i].polylinePoints.push_back({Vector3(0.0001f * static_cast<float>(i), 0.0f, 0.0f), 0.05f});
    const auto start = std::chrono::steady_clock::now();
    if (freeform.RebuildShapes(shapes) != static_cast<int>(count))
        throw std::runtime_error("not every tube drawn");
    freeform.Clear();
    scene.ProcessDestroyed();
    return Seconds(std::chrono::steady_clock::now() - start);
}

void BM_LoadShapes(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    double many = 0, few = 0;
    for (auto _ : state) {
        many = LoadAndClearSeconds(count);
        few = LoadAndClearSeconds(count / 4);
        state.SetIterationTime(many);
    }
    state.counters["per_shape_us"] = 1e6 * many / static_cast<double>(count);
    state.counters["per_shape_ratio"] =
        (many / static_cast<double>(count)) / (few / static_cast<double>(count / 4));
}
BENCHMARK(BM_LoadShapes)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
