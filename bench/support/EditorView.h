#pragma once
// The editor scene as the app builds it, drawn off-screen at 1280x720 with 4x multisampling as the app
// draws its frames, for the frame and memory benchmarks; and the two creations of the largest build size
// they draw.
#include <filesystem>
#include <functional>
#include <memory>

#include "LargestCreation.h"
#include "MixedCreation.h"
#include "app/headless/EditorScene.h"
#include "app/shell/AssetTextures.h"
#include "editing/BlockEditor.h"
#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/backend/HeadlessContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "model/BlockMatrix.h"
#include "model/Showcase.h"

namespace bench {

using Builder = std::function<void(BlockMatrix&)>;

constexpr int kWidth = 1280, kHeight = 720;

// The GL context, the renderer and the multisampled frame every editor view here draws into.
struct Stage {
    engine::backend::HeadlessContext context;
    engine::Renderer renderer;
    std::shared_ptr<engine::RenderTexture> frame =
        std::make_shared<engine::RenderTexture>(kWidth, kHeight, 24, 4);

    Stage() {
        engine::Assets::SetRoot(BenchAssets());
        renderer.SetTextureResolver(app::LoadAssetTexture);
        renderer.SetScreenTarget(frame);
        engine::Screen::SetSize(kWidth, kHeight);
    }
    static std::filesystem::path BenchAssets() {
        // build/bench/<program> beside build/bin/assets
        return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "assets";
    }
};

inline Stage& TheStage() {
    static Stage stage;
    return stage;
}

// The editor scene with a creation of `size` built by `build`, its chunks displaying merged faces or one
// quad per face. The same seed for every view, so that the same creation gets the same cell shades.
struct EditorView {
    std::unique_ptr<app::EditorScene> scene;

    EditorView(int size, const Builder& build, bool merged) {
        TheStage();
        engine::Random::InitState(1);
        scene = std::make_unique<app::EditorScene>();
        for (BlockMatrix* m : {&scene->matrix(), scene->showcase().ground}) m->MergeDisplayedFaces = merged;
        scene->blockEditor().SetSize(size);
        scene->Frame(0.0f);
        build(scene->matrix());
        Frame();  // builds and uploads every chunk once
        Frame();
    }
    void Frame() {
        scene->Frame(1.0f / 60.0f);
        scene->camera().Render();
        TheStage().renderer.Finish();
    }
    // The creation's displayed triangles, ground included.
    double Triangles() const {
        double triangles = 0;
        for (const BlockMatrix* m : {&scene->matrix(), scene->showcase().ground})
            for (const auto& mesh : m->GetMeshes()) triangles += mesh->triangleCount();
        return triangles;
    }
    // Rays from the camera through a grid of screen points onto the creation's blocks, as the tools cast
    // them on a touch (each chunk's collider builds its shape when a ray first reaches it); the hits.
    int CastRays(int perSide) {
        int hits = 0;
        for (int i = 0; i < perSide; ++i)
            for (int j = 0; j < perSide; ++j) {
                const engine::Vector2 pixel((i + 0.5f) * kWidth / perSide, (j + 0.5f) * kHeight / perSide);
                hits += engine::Physics::Raycast(scene->scene(), scene->camera().ScreenPointToRay(pixel),
                                                 engine::Physics::kInfinity,
                                                 engine::Layers::Mask(engine::Layers::Blocks))
                            .has_value();
            }
        return hits;
    }
    // One sample per pixel, with or without the blocks of the creation and the ground.
    engine::Image Picture(bool withBlocks) {
        auto target = std::make_shared<engine::RenderTexture>(kWidth, kHeight, 24, 1);
        for (BlockMatrix* m : {&scene->matrix(), scene->showcase().ground})
            m->gameObject().SetActive(withBlocks);
        scene->camera().targetTexture = target;
        scene->camera().Render();
        scene->camera().targetTexture = nullptr;
        for (BlockMatrix* m : {&scene->matrix(), scene->showcase().ground}) m->gameObject().SetActive(true);
        return target->ReadPixels();
    }
};

// The mixed creation of the export benchmarks, and the file benchmarks' largest one (every cell filled), at
// the largest build size.
inline void BuildMixed(BlockMatrix& m) {
    for (int x = 0; x < kMixedCreationEdge; ++x)
        for (int y = 0; y < kMixedCreationEdge; ++y)
            for (int z = 0; z < kMixedCreationEdge; ++z) m.SetColorCode(x, y, z, MixedKind(x, y, z));
}

inline void BuildFilled(BlockMatrix& m) {
    ForEachCell(kColorCodeCount, [&](int x, int y, int z, int kind) {
        m.SetColorCode(x, y, z, static_cast<ColorCode>(kind));
    });
}

}  // namespace bench
