// The creations browser with a library of 300 creations, in the menu scene as the app builds it, drawn
// headless at 1280x720 on whatever GL the machine has (llvmpipe in CI):
//  - the first frame of the menu with 300 creations against the first frame with none (the cells are
//    built at once, their pictures are not), and what reading all 300 pictures before it would add;
//  - a frame while the list scrolls (pictures come in as cells near the window, a few a frame, and go
//    when they are far) against a frame of the same scene standing still; with the decoded pictures
//    the cells hold at the end, as texture memory, against what all 300 would take.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>

#include "app/browser/CreationCellButton.h"

#include "app/browser/CreationsScrollView.h"
#include "app/menu/Menu.h"
#include "app/scenes/AppScenes.h"
#include "app/shell/AssetTextures.h"
#include "app/shell/Fonts.h"
#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/backend/HeadlessContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/ScrollRect.h"
#include "storage/Database.h"
#include "support/AgainstBaseline.h"

namespace {

namespace fs = std::filesystem;
namespace SceneManager = engine::SceneManager;
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kLibrary = 300;

fs::path BenchAssets() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "assets";
}

struct MenuView {
    engine::backend::HeadlessContext context;
    engine::Renderer renderer;
    std::shared_ptr<engine::RenderTexture> frame =
        std::make_shared<engine::RenderTexture>(kWidth, kHeight, 24, 4);
    fs::path root = fs::temp_directory_path() / ("cubeharbor-bench-menu-" + std::to_string(::getpid()));
    engine::ui::DrawList drawList;

    MenuView() {
        engine::Assets::SetRoot(BenchAssets());
        renderer.SetTextureResolver(app::LoadAssetTexture);
        renderer.SetScreenTarget(frame);
        engine::Screen::SetSize(kWidth, kHeight);
        app::EnsureDefaultFont();
        fs::create_directories(root / "cache");
        // A library of 300 creations, each a copy of one featured creation with its picture.
        const fs::path source = BenchAssets() / "FeaturedModels" / "Castle";
        for (int i = 0; i < kLibrary; ++i) {
            const fs::path folder =
                root / "library" / "Models" / "Local" / ("20-01-01 10-00-" + std::to_string(1000 + i));
            fs::create_directories(folder);
            for (const char* file : {"Data.brixmold", "MetaData.xml", "Preview.png"})
                fs::copy_file(source / file, folder / file);
        }
        fs::create_directories(root / "empty");
        engine::Paths::SetTemporaryCachePath(root / "cache");
        engine::Settings::Open(root / "settings.json");
        // Past the rating prompt and the first-use pages: a plain menu visit.
        engine::Settings::SetInt("HasSentToRating", 1);
        SceneManager::SetBuildScenes(app::AppBuildScenes());
    }
    ~MenuView() {
        SceneManager::Reset();
        std::error_code error;
        fs::remove_all(root, error);
    }
    void Frame() {
        SceneManager::Frame(1.0f / 60.0f);
        if (engine::Camera* camera = engine::Camera::main()) camera->Render();
        drawList.Clear();
        if (const engine::Scene* scene = SceneManager::GetActiveScene())
            engine::ui::BuildDrawList(*scene, drawList);
        renderer.DrawUI(drawList);
        renderer.Finish();
    }
    // The menu from its scene file up to its first drawn frame, with the library in `data`.
    void OpenMenu(const fs::path& data) {
        engine::Paths::SetPersistentDataPath(data);
        SceneManager::LoadScene(0);
        Frame();
    }
    CreationsScrollView& Browser() const {
        return *SceneManager::GetActiveScene()->FindObjectOfType<CreationsScrollView>();
    }
    engine::ui::ScrollRect& Scroll() const {
        return *Browser().gameObject().GetComponent<engine::ui::ScrollRect>();
    }
};

MenuView& TheView() {
    static MenuView view;
    return view;
}

void BM_MenuFirstFrameWith300Creations(benchmark::State& state) {
    MenuView& view = TheView();
    const bench::PairedTimes times = bench::TimeAgainstBaseline(
        state, [&] { view.OpenMenu(view.root / "library"); }, [&] { view.OpenMenu(view.root / "empty"); });
    state.counters["ratio_vs_no_creations"] = times.Ratio();
    // What an eager list would add before its first frame: every picture read and decoded.
    using Clock = std::chrono::steady_clock;
    engine::Paths::SetPersistentDataPath(view.root / "library");
    const auto start = Clock::now();
    size_t bytes = 0;
    for (const std::string& id : Database::GetAllLocalStorageIDs())
        if (auto picture = Database::loadSpriteFromFilePath(id, false)) bytes += picture->rgba.size();
    state.counters["eager_pictures_ms"] =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    state.counters["eager_pictures_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_MenuFirstFrameWith300Creations)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Each iteration: a frame that scrolls the list by a fifth of a cell, then a frame standing still.
void BM_MenuScrollFrameWith300Creations(benchmark::State& state) {
    MenuView& view = TheView();
    view.OpenMenu(view.root / "library");
    SceneManager::GetActiveScene()->Find("Canvas")->GetComponent<Menu>()->MymakingsButtonClicked();
    for (int i = 0; i < 30; ++i) view.Frame();  // the panel slides in
    float position = 1.0f;
    const float step = 0.2f * 479.0f / (150.0f * 479.0f);  // a fifth of a row of the 150 rows
    size_t peak = 0;
    const bench::PairedTimes times = bench::TimeAgainstBaseline(
        state,
        [&] {
            position -= step;
            if (position < 0.0f) position = 1.0f;
            view.Scroll().SetVerticalNormalizedPosition(position);
            view.Frame();
            peak = std::max(peak, view.Browser().PictureBytes());
        },
        [&] { view.Frame(); });
    state.counters["ratio_vs_still_frame"] = times.Ratio();
    state.counters["peak_picture_MB"] = static_cast<double>(peak) / 1e6;
    size_t shown = 0;
    for (const CreationCellButton* cell : view.Browser().Cells()) shown += cell->HasPicture();
    state.counters["cells_with_pictures"] = static_cast<double>(shown);
    state.counters["cells"] = static_cast<double>(view.Browser().Cells().size());
}
BENCHMARK(BM_MenuScrollFrameWith300Creations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

}  // namespace
