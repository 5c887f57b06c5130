// Frame time of the editor view on whatever GL the machine has (llvmpipe in CI): the editor scene as the
// app builds it, drawn at 1280x720 with 4x multisampling as the app draws its frames. A frame is the
// scene's components (chunk rebuilds included), the camera's render and waiting for the GL.
//   BM_EditorFrameWithNoChanges, BM_EditorFrameWithOneEditedChunk: a 64^3 creation of mixed kinds
//     (terrain, water, glass, leaves); the frame after one cell changed (one chunk rebuilt and uploaded)
//     against a frame with no changes measured in the same run.
//   BM_LargestCreationFrames: the mixed creation of the export benchmarks and the file benchmarks' filled
//     one, both at the largest build size (124^3), each displayed with merged faces and, as the baseline in
//     the same iteration, with one quad per visible face (the display before merging). time_ratio_<kind> =
//     merged / one per face (target: mixed at most 0.5), triangle_ratio_<kind> = the meshes' triangles
//     merged / one per face (target: mixed at most 1/3), filled_vs_mixed = the filled frame / the mixed
//     one, merged (target: at most 2) and, beside it, filled_vs_mixed_per_face. After the run each pair
//     is drawn once more with one sample per pixel and must give the same picture (tests/model's
//     PictureDifference), or the benchmark fails.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

#include "../tests/model/support/PictureDifference.h"
#include "editing/BlockEditor.h"
#include "engine/Camera.h"
#include "engine/render/Renderer.h"
#include "model/BlockChunk.h"
#include "model/BlockMatrix.h"
#include "support/EditorView.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::EditorView;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Rolling hills of stone, dirt and grass with a lake, a glass tower and a few trees, in 64^3.
constexpr int kSize = 64;
void BuildTerrain(BlockMatrix& m) {
    const int waterLevel = 14;
    for (int x = 0; x < kSize; ++x)
        for (int z = 0; z < kSize; ++z) {
            const float fx = static_cast<float>(x), fz = static_cast<float>(z);
            const int height = 16 + static_cast<int>(7 * std::sin(fx * 0.13f) * std::cos(fz * 0.11f) +
                                                     4 * std::sin((fx + fz) * 0.07f));
            for (int y = 0; y <= height; ++y)
                m.SetColorCode(x, y, z,
                               y < height - 3 ? ColorCode::Stone
                               : y < height   ? ColorCode::Dirt
                                              : ColorCode::GrassBlock);
            for (int y = height + 1; y <= waterLevel; ++y) m.SetColorCode(x, y, z, ColorCode::Water);
        }
    for (int y = 10; y < 58; ++y)
        for (int x = 40; x < 48; ++x)
            for (int z = 40; z < 48; ++z) {
                const bool wall = x == 40 || x == 47 || z == 40 || z == 47;
                if (wall) m.SetColorCode(x, y, z, y % 4 == 0 ? ColorCode::StoneBricks : ColorCode::Glass);
            }
    for (const auto& [tx, tz] : {std::pair{12, 12}, std::pair{20, 44}, std::pair{50, 16}}) {
        for (int y = 18; y < 30; ++y) m.SetColorCode(tx, y, tz, ColorCode::OakWood);
        for (int dx = -4; dx <= 4; ++dx)
            for (int dy = -3; dy <= 3; ++dy)
                for (int dz = -4; dz <= 4; ++dz)
                    if (dx * dx + dy * dy * 2 + dz * dz <= 16 && !(dx == 0 && dz == 0 && dy < 2))
                        m.SetColorCode(tx + dx, 30 + dy, tz + dz, ColorCode::OakLeaves);
    }
}

// A cell on the terrain's surface turns to another kind and back: its chunk rebuilds, and the neighbour
// below too when the surface lies on a chunk border.
void EditOneCell(BlockMatrix& m, int frame) {
    const int x = 20 + frame % 8, z = 24;
    int y = kSize - 1;
    while (y > 0 && m.GetColorCode(x, y, z) == ColorCode::Clear) --y;
    m.SetColorCode(
        x, y, z,
        m.GetColorCode(x, y, z) == ColorCode::GrassBlock ? ColorCode::Bricks : ColorCode::GrassBlock);
}

int ModifiedChunks(const BlockMatrix& m) {
    int n = 0;
    for (const BlockChunk* chunk : m.gameObject().GetComponentsInChildren<BlockChunk>()) n += chunk->modified;
    return n;
}

EditorView& TheView() {
    static EditorView view(kSize, BuildTerrain, true);
    return view;
}

void BM_EditorFrameWithNoChanges(benchmark::State& state) {
    EditorView& view = TheView();
    const auto uploadsBefore = bench::TheStage().renderer.stats().meshUploads;
    for (auto _ : state) view.Frame();
    state.counters["mesh_uploads_per_frame"] =
        static_cast<double>(bench::TheStage().renderer.stats().meshUploads - uploadsBefore) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_EditorFrameWithNoChanges)->Unit(benchmark::kMillisecond);

// Each iteration times a frame with no changes and a frame after one cell changed; the iteration time is
// the changed frame, and `ratio_vs_unchanged_frame` is changed over unchanged across the run.
void BM_EditorFrameWithOneEditedChunk(benchmark::State& state) {
    EditorView& view = TheView();
    double unchanged = 0, changed = 0;
    int frame = 0, rebuilt = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        view.Frame();
        const auto t0End = Clock::now();
        EditOneCell(view.scene->matrix(), frame++);
        rebuilt += ModifiedChunks(view.scene->matrix());
        const auto t1 = Clock::now();
        view.Frame();
        const auto t2 = Clock::now();
        unchanged += Seconds(t0, t0End);
        changed += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t1, t2));
    }
    state.counters["ratio_vs_unchanged_frame"] = unchanged > 0 ? changed / unchanged : 0;
    state.counters["chunks_rebuilt_per_edit"] = frame > 0 ? static_cast<double>(rebuilt) / frame : 0;
}
BENCHMARK(BM_EditorFrameWithOneEditedChunk)->UseManualTime()->Unit(benchmark::kMillisecond);

// A creation displayed both ways.
struct DisplayPair {
    EditorView merged, perFace;
    DisplayPair(int size, const bench::Builder& build)
        : merged(size, build, true), perFace(size, build, false) {}
    bool SamePicture() {
        const engine::Image background = merged.Picture(false);
        const picture::Difference d =
            picture::Compare(merged.Picture(true), perFace.Picture(true), background);
        return picture::Same(d);
    }
};

void BM_LargestCreationFrames(benchmark::State& state) {
    static_assert(bench::kMixedCreationEdge == bench::kLargestCreationEdge);
    DisplayPair mixed(bench::kMixedCreationEdge, bench::BuildMixed),
        filled(bench::kLargestCreationEdge, bench::BuildFilled);
    double seconds[4] = {};  // mixed merged, mixed per face, filled merged, filled per face
    EditorView* views[4] = {&mixed.merged, &mixed.perFace, &filled.merged, &filled.perFace};
    for (auto _ : state) {
        double total = 0;
        for (int v = 0; v < 4; ++v) {
            const auto start = Clock::now();
            views[v]->Frame();
            const double s = Seconds(start, Clock::now());
            seconds[v] += s;
            total += s;
        }
        state.SetIterationTime(total);
    }
    if (!mixed.SamePicture() || !filled.SamePicture())
        state.SkipWithError("merged faces drew another picture");
    const double n = static_cast<double>(state.iterations());
    state.counters["mixed_merged_ms"] = seconds[0] * 1e3 / n;
    state.counters["mixed_per_face_ms"] = seconds[1] * 1e3 / n;
    state.counters["filled_merged_ms"] = seconds[2] * 1e3 / n;
    state.counters["filled_per_face_ms"] = seconds[3] * 1e3 / n;
    state.counters["time_ratio_mixed"] = seconds[0] / seconds[1];
    state.counters["time_ratio_filled"] = seconds[2] / seconds[3];
    state.counters["filled_vs_mixed"] = seconds[2] / seconds[0];
    state.counters["filled_vs_mixed_per_face"] = seconds[3] / seconds[1];
    state.counters["triangles_mixed"] = mixed.merged.Triangles();
    state.counters["triangles_filled"] = filled.merged.Triangles();
    state.counters["triangle_ratio_mixed"] = mixed.merged.Triangles() / mixed.perFace.Triangles();
    state.counters["triangle_ratio_filled"] = filled.merged.Triangles() / filled.perFace.Triangles();
}
BENCHMARK(BM_LargestCreationFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(20.0);

}  // namespace
