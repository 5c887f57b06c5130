// Memory of a long headless run: the app's editor scene and panel driven through the frame loop with the
// off-screen backend for 2,000 frames, a cell edited every tenth frame (one chunk rebuilt and uploaded).
// The resident set after the first 200 frames (everything loaded and drawn once) is the baseline; the
// run must stay flat: rss_ratio = resident set after 2,000 frames / after 200 (target: about 1).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/headless/EditorScene.h"
#include "app/shell/AssetTextures.h"
#include "editing/BlockEditor.h"
#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/Paths.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DrawListBuilder.h"
#include "model/BlockMatrix.h"

namespace {

namespace fs = std::filesystem;

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
}

void BM_HeadlessRunMemory(benchmark::State& state) {
    const fs::path scratch =
        fs::temp_directory_path() / ("cubeharbor-bench-headless-" + std::to_string(::getpid()));
    engine::AppOptions options;
    options.headless = true;
    options.seed = 1;
    options.dataFolder = (scratch / "data").string();
    options.cacheFolder = (scratch / "cache").string();
    // build/bench/bench_headless_run beside build/bin/assets
    options.assetsFolder =
        (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "assets").string();
    engine::Paths::SetPersistentDataPath(options.dataFolder);
    engine::Paths::SetTemporaryCachePath(options.cacheFolder);
    engine::Assets::SetRoot(options.assetsFolder);
    engine::Application application(options);
    application.renderer().SetTextureResolver(app::LoadAssetTexture);
    app::EditorScene editor;  // its scene file brings the panel
    engine::ui::DrawList drawList;
    application.onFrame = [&](float deltaTime) { editor.Frame(deltaTime); };
    application.uiDrawList = [&]() -> const engine::ui::DrawList* {
        drawList.Clear();
        engine::ui::BuildDrawList(editor.scene(), drawList);
        return &drawList;
    };
    int frame = 0;
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i, ++frame) {
            if (frame % 10 == 0) {
                BlockMatrix& m = editor.matrix();
                const int x = frame / 10 % m.Size();
                m.SetColorCode(
                    x, 0, x,
                    m.GetColorCode(x, 0, x) == ColorCode::Stone ? ColorCode::Clear : ColorCode::Stone);
            }
            application.Frame(engine::Application::kFixedStep);
        }
    };
    double early = 0, late = 0;
    for (auto _ : state) {
        frames(200);
        early = ResidentMegabytes();
        frames(1800);
        late = ResidentMegabytes();
    }
    state.counters["frames"] = frame;
    state.counters["rss_MB_at_200"] = early;
    state.counters["rss_MB_at_2000"] = late;
    state.counters["rss_ratio"] = late / early;
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
}
BENCHMARK(BM_HeadlessRunMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
