// Frame time of the editor view on whatever GL the machine has (llvmpipe in CI): the editor scene as the
// app builds it, a 64^3 creation of mixed kinds (terrain, water, glass, leaves) on its showcase, drawn at
// 1280x720 with 4x multisampling as the app draws its frames. A frame is the scene's components (chunk
// rebuilds included), the camera's render and waiting for the GL. The frame after one cell changed
// (one chunk rebuilt and uploaded) is reported against a frame with no changes measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>

#include "app/headless/EditorScene.h"
#include "app/shell/AssetTextures.h"
#include "editing/BlockEditor.h"
#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/backend/HeadlessContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "model/BlockChunk.h"
#include "model/BlockMatrix.h"

namespace {

constexpr int kSize = 64;
constexpr int kWidth = 1280, kHeight = 720;

// Rolling hills of stone, dirt and grass with a lake, a glass tower and a few trees.
void BuildCreation(BlockMatrix& m) {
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

struct EditorView {
    engine::backend::HeadlessContext context;
    engine::Renderer renderer;
    std::unique_ptr<app::EditorScene> scene;
    std::shared_ptr<engine::RenderTexture> frame =
        std::make_shared<engine::RenderTexture>(kWidth, kHeight, 24, 4);

    EditorView() {
        engine::Assets::SetRoot(BenchAssets());
        renderer.SetTextureResolver(app::LoadAssetTexture);
        renderer.SetScreenTarget(frame);
        engine::Screen::SetSize(kWidth, kHeight);
        engine::Random::InitState(1);
        scene = std::make_unique<app::EditorScene>();
        scene->blockEditor().SetSize(kSize);
        scene->Frame(0.0f);
        BuildCreation(scene->matrix());
        Frame();  // builds and uploads every chunk once
        Frame();
    }
    static std::filesystem::path BenchAssets() {
        // build/bench/bench_editor_frame beside build/bin/assets
        return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "assets";
    }
    void Frame() {
        scene->Frame(1.0f / 60.0f);
        scene->camera().Render();
        renderer.Finish();
    }
    // A cell on the terrain's surface turns to another kind and back: its chunk rebuilds, and the
    // neighbour below too when the surface lies on a chunk border.
    void EditOneCell(int frame) {
        const int x = 20 + frame % 8, z = 24;
        BlockMatrix& m = scene->matrix();
        int y = kSize - 1;
        while (y > 0 && m.GetColorCode(x, y, z) == ColorCode::Clear) --y;
        m.SetColorCode(
            x, y, z,
            m.GetColorCode(x, y, z) == ColorCode::GrassBlock ? ColorCode::Bricks : ColorCode::GrassBlock);
    }
    int ModifiedChunks() const {
        int n = 0;
        for (const BlockChunk* chunk : scene->matrix().gameObject().GetComponentsInChildren<BlockChunk>())
            n += chunk->modified;
        return n;
    }
};

EditorView& TheView() {
    static EditorView view;
    return view;
}

void BM_EditorFrameWithNoChanges(benchmark::State& state) {
    EditorView& view = TheView();
    const auto uploadsBefore = view.renderer.stats().meshUploads;
    for (auto _ : state) view.Frame();
    state.counters["mesh_uploads_per_frame"] =
        static_cast<double>(view.renderer.stats().meshUploads - uploadsBefore) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_EditorFrameWithNoChanges)->Unit(benchmark::kMillisecond);

// Each iteration times a frame with no changes and a frame after one cell changed; the iteration time is
// the changed frame, and `ratio_vs_unchanged_frame` is changed over unchanged across the run.
void BM_EditorFrameWithOneEditedChunk(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    EditorView& view = TheView();
    double unchanged = 0, changed = 0;
    int frame = 0, rebuilt = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        view.Frame();
        const auto t0End = Clock::now();
        view.EditOneCell(frame++);
        rebuilt += view.ModifiedChunks();
        const auto t1 = Clock::now();
        view.Frame();
        const auto t2 = Clock::now();
        const double changedSeconds = std::chrono::duration<double>(t2 - t1).count();
        unchanged += std::chrono::duration<double>(t0End - t0).count();
        changed += changedSeconds;
        state.SetIterationTime(changedSeconds);
    }
    state.counters["ratio_vs_unchanged_frame"] = unchanged > 0 ? changed / unchanged : 0;
    state.counters["chunks_rebuilt_per_edit"] = frame > 0 ? static_cast<double>(rebuilt) / frame : 0;
}
BENCHMARK(BM_EditorFrameWithOneEditedChunk)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
