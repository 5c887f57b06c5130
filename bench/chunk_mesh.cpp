// Chunk mesh rebuilds for four kinds of chunk, against passes that only read the same cells and their 26
// neighbours (through the matrix, and from a flat padded copy), and ray casts through a 64-cell creation.
// Rebuild is the displayed mesh (merged faces), what a chunk rebuilds after an edit.
// RebuildAgainstPlainMesher times the faces one quad each (the exports' mesh, and the displayed one before
// faces were merged) against the plain culled mesher of the differential tests (same output, checked after
// the run) in the same iteration: time_ratio = ours / plain (target: at most 1; the worst case itself at
// most 0.18 ms).
// MergedRebuildAgainstFaceRebuild times the displayed rebuild against the faces one quad each in the same
// iteration (the merged mesh must hold those faces, checked after the run, tests/model's MergedCoverage):
// time_ratio = merged / one per face (target: at most 1.5 on the worst case).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <functional>

#include "../tests/model/support/MergedCoverage.h"
#include "../tests/model/support/PlainChunkMesher.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "model/BlockChunk.h"
#include "model/BlockMatrix.h"
#include "support/AgainstBaseline.h"

namespace {

using Filler = std::function<ColorCode(int x, int y, int z)>;

struct Fixture {
    engine::Scene scene;
    BlockMatrix* matrix;
    explicit Fixture(int size, const Filler& fill) {
        engine::Random::InitState(7);
        matrix = &scene.CreateGameObject("Blocks").AddComponent<BlockMatrix>();
        matrix->SetSize(size);
        for (int x = 0; x < size; ++x)
            for (int y = 0; y < size; ++y)
                for (int z = 0; z < size; ++z) matrix->SetColorCode(x, y, z, fill(x, y, z));
        matrix->ForceInstantRefreshMeshes();
    }
    BlockChunk& chunk() { return *matrix->GetChunk(0, 0, 0); }
};

// Every other cell filled: every filled cell shows all six faces (2048 cells, 12,288 faces).
ColorCode WorstCase(int x, int y, int z) {
    return (x + y + z) % 2 ? ColorCode::Stone : ColorCode::Clear;
}
// The largest mesh a chunk can have: two transparent kinds in a 3D checkerboard show every face of every
// cell (24,576 faces, 98,304 vertices).
ColorCode AllFaces(int x, int y, int z) {
    return (x + y + z) % 2 ? ColorCode::Glass : ColorCode::StainedGlassRed;
}
ColorCode Solid(int, int, int) {
    return ColorCode::Stone;
}
ColorCode Terrain(int x, int y, int z) {
    const int h = 6 + static_cast<int>(3 * std::sin(x * 0.4) + 2 * std::cos(z * 0.3));
    if (y > h) return ColorCode::Clear;
    if (y == h) return ColorCode::GrassBlock;
    return y > h - 3 ? ColorCode::Dirt : ColorCode::Stone;
}
ColorCode WaterChunk(int, int y, int) {
    return y < 12 ? ColorCode::Water : ColorCode::Clear;
}

void Rebuild(benchmark::State& state, const Filler& fill) {
    Fixture f(16, fill);
    for (auto _ : state) {
        f.chunk().RefreshMesh();
        benchmark::DoNotOptimize(f.chunk().mesh()->vertexCount());
    }
    const double faces = f.chunk().mesh()->vertexCount() / 4.0;
    state.counters["faces"] = faces;
    state.counters["ns_per_face"] = benchmark::Counter(
        faces * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["faces_per_s"] =
        benchmark::Counter(faces * state.iterations(), benchmark::Counter::kIsRate);
}

// Ours against the plain mesher, one after the other in every iteration.
void RebuildAgainstPlainMesher(benchmark::State& state, const Filler& fill) {
    Fixture f(16, fill);
    BlockChunk& chunk = f.chunk();
    plain_mesher::PlainChunkMesher plain;
    plain_mesher::Output output;
    const bench::PairedTimes times = bench::TimeAgainstBaseline(
        state, [&] { chunk.RefreshFaceMesh(); }, [&] { plain.Build(chunk, output); });
    const engine::Mesh& mesh = *chunk.faceMesh();
    std::vector<std::vector<uint32_t>> plainSubMeshes;
    for (const auto* list : {&output.opaque, &output.transparent})
        if (!list->empty()) plainSubMeshes.push_back(*list);
    bool same = mesh.vertices() == output.vertices && mesh.normals() == output.normals &&
                mesh.uv() == output.uv && mesh.colors() == output.colors &&
                mesh.subMeshCount() == static_cast<int>(plainSubMeshes.size());
    for (size_t s = 0; same && s < plainSubMeshes.size(); ++s)
        same = mesh.GetTriangles(static_cast<int>(s)) == plainSubMeshes[s];
    if (!same) state.SkipWithError("the plain mesher built a different mesh");
    state.counters["faces"] = mesh.vertexCount() / 4.0;
    state.counters["plain_us"] = times.baselineSeconds * 1e6 / times.iterations;
    state.counters["time_ratio"] = times.Ratio();
}
BENCHMARK_CAPTURE(RebuildAgainstPlainMesher, worst_case, WorstCase)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RebuildAgainstPlainMesher, all_faces, AllFaces)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RebuildAgainstPlainMesher, terrain, Terrain)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RebuildAgainstPlainMesher, water, WaterChunk)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The displayed rebuild against the faces one quad each, one after the other in every iteration.
void MergedRebuildAgainstFaceRebuild(benchmark::State& state, const Filler& fill) {
    Fixture f(16, fill);
    BlockChunk& chunk = f.chunk();
    const bench::PairedTimes times = bench::TimeAgainstBaseline(
        state, [&] { chunk.RefreshMesh(); }, [&] { chunk.RefreshFaceMesh(); });
    if (const std::string problem = merged_coverage::Problem(chunk); !problem.empty())
        state.SkipWithError(("the merged mesh does not hold the faces: " + problem).c_str());
    state.counters["faces"] = chunk.faceMesh()->vertexCount() / 4.0;
    state.counters["merged_quads"] = chunk.mesh()->vertexCount() / 4.0;
    state.counters["per_face_us"] = times.baselineSeconds * 1e6 / times.iterations;
    state.counters["time_ratio"] = times.Ratio();
}
BENCHMARK_CAPTURE(MergedRebuildAgainstFaceRebuild, worst_case, WorstCase)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MergedRebuildAgainstFaceRebuild, all_faces, AllFaces)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MergedRebuildAgainstFaceRebuild, solid, Solid)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MergedRebuildAgainstFaceRebuild, terrain, Terrain)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MergedRebuildAgainstFaceRebuild, water, WaterChunk)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The plain pass: each cell and its 26 neighbours read through the matrix's own lookups.
void NeighbourPassThroughMatrix(benchmark::State& state, const Filler& fill) {
    Fixture f(16, fill);
    const BlockMatrix& m = *f.matrix;
    for (auto _ : state) {
        int sum = 0;
        for (int x = 0; x < 16; ++x)
            for (int y = 0; y < 16; ++y)
                for (int z = 0; z < 16; ++z)
                    for (int dx = -1; dx <= 1; ++dx)
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dz = -1; dz <= 1; ++dz)
                                sum += static_cast<int>(m.GetColorCode(x + dx, y + dy, z + dz, dy != 0));
        benchmark::DoNotOptimize(sum);
    }
}

// The same reads from a flat padded copy: the floor of any mesher that looks at 26 neighbours.
void NeighbourPassFlat(benchmark::State& state, const Filler& fill) {
    Fixture f(16, fill);
    static std::array<uint8_t, 18 * 18 * 18> padded;
    for (int x = -1; x <= 16; ++x)
        for (int y = -1; y <= 16; ++y)
            for (int z = -1; z <= 16; ++z)
                padded[(x + 1) * 324 + (y + 1) * 18 + z + 1] =
                    static_cast<uint8_t>(f.matrix->GetColorCode(x, y, z));
    for (auto _ : state) {
        int sum = 0;
        for (int x = 1; x <= 16; ++x)
            for (int y = 1; y <= 16; ++y)
                for (int z = 1; z <= 16; ++z)
                    for (int dx = -1; dx <= 1; ++dx)
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dz = -1; dz <= 1; ++dz)
                                sum += padded[(x + dx) * 324 + (y + dy) * 18 + z + dz];
        benchmark::DoNotOptimize(sum);
        benchmark::ClobberMemory();
    }
}

BENCHMARK_CAPTURE(Rebuild, worst_case, WorstCase)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Rebuild, all_faces, AllFaces)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Rebuild, solid, Solid)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Rebuild, terrain, Terrain)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Rebuild, water, WaterChunk)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NeighbourPassThroughMatrix, worst_case, WorstCase);
BENCHMARK_CAPTURE(NeighbourPassThroughMatrix, terrain, Terrain);
BENCHMARK_CAPTURE(NeighbourPassFlat, worst_case, WorstCase);

// Rays through a 64-cell creation (4 x 4 x 4 chunks of terrain): chunk bounds cull before any triangle test.
void RaycastThroughCreation(benchmark::State& state) {
    Fixture f(64, [](int x, int y, int z) { return Terrain(x % 16, y, z % 16); });
    const float scale = 2.0f / 64;
    f.matrix->transform().localScale = engine::Vector3(scale);
    int i = 0, hits = 0;
    for (auto _ : state) {
        const float u = -0.9f + 1.8f * static_cast<float>(i % 97) / 97.0f;
        const float v = -0.9f + 1.8f * static_cast<float>((i / 97) % 89) / 89.0f;
        ++i;
        const engine::Ray ray({u, 3.0f, v - 2.0f}, {0.0f, -1.0f, 0.7f});
        if (auto hit = engine::Physics::Raycast(f.scene, ray)) hits += hit->triangleIndex >= 0;
    }
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(RaycastThroughCreation);

// Baseline for the cast: testing every triangle of every chunk once.
void BruteForceAllTriangles(benchmark::State& state) {
    Fixture f(64, [](int x, int y, int z) { return Terrain(x % 16, y, z % 16); });
    const auto meshes = f.matrix->GetMeshes();
    const engine::Vector3 o(0.3f, 30.0f, -10.0f), d = glm::normalize(engine::Vector3(0.0f, -1.0f, 0.7f));
    for (auto _ : state) {
        float best = 1e30f;
        for (auto& m : meshes) {
            const auto& v = m->vertices();
            for (int s = 0; s < m->subMeshCount(); ++s) {
                const auto& idx = m->GetTriangles(s);
                for (size_t t = 0; t + 2 < idx.size(); t += 3) {
                    const engine::Vector3 e1 = v[idx[t + 1]] - v[idx[t]], e2 = v[idx[t + 2]] - v[idx[t]];
                    const engine::Vector3 p = glm::cross(d, e2);
                    const float det = glm::dot(e1, p);
                    if (det < 1e-12f) continue;
                    const engine::Vector3 sv = o - v[idx[t]];
                    const float uu = glm::dot(sv, p);
                    if (uu < 0 || uu > det) continue;
                    const engine::Vector3 q = glm::cross(sv, e1);
                    const float vv = glm::dot(d, q);
                    if (vv < 0 || uu + vv > det) continue;
                    best = std::min(best, glm::dot(e2, q) / det);
                }
            }
        }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BruteForceAllTriangles);

}  // namespace
