// Merged display meshes draw the picture one quad per face drew: creations rendered off-screen through the
// renderer with the block atlas, a shadowing sun and the ground, once with the chunks displaying merged
// faces and once one quad per face, one sample per pixel, compared by PictureDifference (its header says
// what may differ and why). Each from afar and close up, where a wrong tile, shade or occlusion on a face
// covers many pixels. The pictures go to $CUBEHARBOR_RENDER_OUT when it is set.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <random>

#include "engine/Camera.h"
#include "engine/ImageCodec.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/Screen.h"
#include "engine/backend/HeadlessContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "model/BlockChunk.h"
#include "model/support/CreationFixture.h"
#include "model/support/PictureDifference.h"
#include "support/BuildTree.h"

namespace {

using engine::Vector3;
using Build = std::function<ColorCode(int x, int y, int z)>;

constexpr int kPixels = 480;
constexpr int kSize = 24;
constexpr const char* kAtlas = "Textures/BlockAtlas.png";

uint32_t Hash(int x, int y, int z) {
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                 static_cast<uint32_t>(z) * 83492791u;
    h ^= h >> 13;
    return h * 0x5bd1e995u;
}

// Layered hills with a pond, a glass pane, pillars and loose blocks of every kind.
ColorCode Mixed(int x, int y, int z) {
    const uint32_t h = Hash(x, y, z);
    const int ground = 7 + static_cast<int>(3 * std::sin(x * 0.4) + 2 * std::cos(z * 0.3));
    if (y < ground - 2) return h % 20 == 0 ? ColorCode::GoldBlock : ColorCode::Stone;
    if (y < ground) return ColorCode::Dirt;
    if (y == ground) return ColorCode::GrassBlock;
    if (y <= 8 && x > 14 && z < 8) return ColorCode::Water;
    if (z == 16 && x > 3 && x < 12 && y < 16) return h % 3 ? ColorCode::Glass : ColorCode::StainedGlassRed;
    if (x % 8 == 2 && z % 8 == 5 && y < 18) return static_cast<ColorCode>(38 + (x + z) % 16);
    if (h % 40 == 0) return static_cast<ColorCode>(1 + h / 40 % (kColorCodeCount - 1));
    return ColorCode::Clear;
}

// Every cell, the kind changing from cell to cell (transparent kinds among them), as the file benchmarks'
// largest creation.
ColorCode Filled(int x, int y, int z) {
    return static_cast<ColorCode>(1 + (x * 7 + y * 3 + z) % (kColorCodeCount - 1));
}

// Water and lava pools with a step, glass and stained glass walls, an ice block and leaves.
ColorCode SeeThrough(int x, int y, int z) {
    if (y == 0) return ColorCode::Stone;
    if (y <= 2 && x >= 2 && x < 11 && z >= 2 && z < 11)
        return x < 6 && y == 2 ? ColorCode::Clear : ColorCode::Water;
    if (y == 1 && x >= 13 && x < 20 && z >= 3 && z < 7) return ColorCode::Lava;
    if (z == 14 && x >= 2 && x < 20 && y < 9)
        return x % 5 == 0 ? ColorCode::StainedGlassBlue : ColorCode::Glass;
    if (x == 20 && z >= 14 && z < 21 && y < 6) return ColorCode::StainedGlassYellow;
    if (x >= 5 && x < 8 && z >= 17 && z < 20 && y < 4) return ColorCode::Ice;
    if (std::abs(x - 16) + std::abs(y - 6) + std::abs(z - 18) < 4) return ColorCode::OakLeaves;
    return ColorCode::Clear;
}

// Terraces, a pit, steps and pillars: every kind of occlusion corner.
ColorCode Corners(int x, int y, int z) {
    const int terrace = std::min(x, z) / 4;
    if (y <= terrace) return ColorCode::StoneBricks;
    if (x >= 12 && x < 18 && z >= 12 && z < 18 && y <= 6 && !(x >= 14 && x < 16 && z >= 14 && z < 16))
        return ColorCode::Bricks;
    if ((x * 5 + z * 3) % 17 == 0 && y <= terrace + 2) return ColorCode::OakWoodPlanks;
    return ColorCode::Clear;
}

class MergedMeshingPictureTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { context = new engine::backend::HeadlessContext(); }
    static void TearDownTestSuite() {
        delete context;
        context = nullptr;
    }

    void SetUp() override {
        renderer = std::make_unique<engine::Renderer>();
        atlas = std::make_shared<engine::Image>(
            engine::ImageCodec::LoadPng((test_support::BuiltAssetFolder() / kAtlas).string()));
        renderer->SetTextureResolver([this](const std::string& path) {
            return path == kAtlas ? atlas : std::shared_ptr<const engine::Image>();
        });
        engine::Screen::SetSize(kPixels, kPixels);
    }

    // The creation on its ground under the sun, with the materials the scenes give chunks.
    std::unique_ptr<CreationFixture> MakeCreation(const Build& build) {
        auto f = std::make_unique<CreationFixture>(kSize);
        auto opaque = std::make_shared<engine::Material>(), seeThrough = std::make_shared<engine::Material>();
        opaque->shader = seeThrough->shader = "Chunk";
        opaque->texture = seeThrough->texture = kAtlas;
        seeThrough->transparent = true;
        seeThrough->renderQueue = 3000;
        for (BlockMatrix* m : {f->matrix, f->ground})
            for (BlockChunk* chunk : m->gameObject().GetComponentsInChildren<BlockChunk>()) {
                chunk->DefaultMaterial = opaque;
                chunk->TransparentMaterial = seeThrough;
            }
        for (int x = 0; x < kSize; ++x)
            for (int y = 0; y < kSize; ++y)
                for (int z = 0; z < kSize; ++z) f->matrix->SetColorCode(x, y, z, build(x, y, z));
        f->Frame();
        engine::GameObject& sun = f->scene.CreateGameObject("Sun");
        sun.transform().SetRotation(engine::LookRotation({0.55f, -1.45f, 0.9f}));
        sun.AddComponent<engine::Light>().shadowStrength = 0.7f;
        engine::GameObject& eye = f->scene.CreateGameObject("Camera");
        camera = &eye.AddComponent<engine::Camera>();
        camera->fieldOfView = 30;
        camera->nearClipPlane = 0.05f;
        camera->targetTexture = std::make_shared<engine::RenderTexture>(kPixels, kPixels, 24, 1);
        return f;
    }

    engine::Image Render(CreationFixture& f, bool merged, bool withBlocks, const std::string& name) {
        for (BlockMatrix* m : {f.matrix, f.ground}) {
            m->MergeDisplayedFaces = merged;
            m->ForceInstantRefreshMeshes();
            m->gameObject().SetActive(withBlocks);
        }
        camera->Render();
        engine::Image image = camera->targetTexture->ReadPixels();
        if (const char* folder = std::getenv("CUBEHARBOR_RENDER_OUT"); folder && withBlocks)
            engine::ImageCodec::SavePng(
                std::string(folder) + "/" + name + (merged ? "-merged" : "-faces") + ".png", image);
        return image;
    }

    void ExpectSamePicture(const char* what, const Build& build) {
        auto f = MakeCreation(build);
        const struct {
            const char* name;
            Vector3 from, to;
        } views[] = {{"afar", {2.6f, 2.4f, -3.6f}, {0, -0.2f, 0}},
                     {"close", {0.25f, 0.3f, -1.3f}, {-0.1f, -0.4f, 0.1f}},
                     {"below", {-1.6f, -2.2f, 2.4f}, {0, 0, 0}}};
        for (const auto& view : views) {
            camera->transform().localPosition = view.from;
            camera->transform().LookAt(view.to);
            const std::string name = std::string(what) + "-" + view.name;
            const engine::Image background = Render(*f, true, false, name);
            const engine::Image merged = Render(*f, true, true, name), faces = Render(*f, false, true, name);
            const picture::Difference d = picture::Compare(merged, faces, background);
            EXPECT_GT(d.covered, kPixels * kPixels / 20) << name << ": the blocks are in view";
            EXPECT_TRUE(picture::Same(d))
                << name << ": " << d.beyondTolerance << " of " << d.covered << " pixels differ by more than "
                << picture::kChannelTolerance << ", by up to " << d.largest;
        }
    }

    static inline engine::backend::HeadlessContext* context = nullptr;
    std::unique_ptr<engine::Renderer> renderer;
    std::shared_ptr<const engine::Image> atlas;
    engine::Camera* camera = nullptr;
};

TEST_F(MergedMeshingPictureTest, AMixedCreation) {
    ExpectSamePicture("mixed", Mixed);
}

TEST_F(MergedMeshingPictureTest, AFilledCreation) {
    ExpectSamePicture("filled", Filled);
}

TEST_F(MergedMeshingPictureTest, TransparentKindsAndLiquids) {
    ExpectSamePicture("see-through", SeeThrough);
}

TEST_F(MergedMeshingPictureTest, OcclusionCorners) {
    ExpectSamePicture("corners", Corners);
}

// The comparison itself tells a wrong picture: one face's tile swapped for another kind's is far more than
// its stray pixels.
TEST_F(MergedMeshingPictureTest, TheComparisonSeesOneWrongBlock) {
    auto f = MakeCreation(Corners);
    camera->transform().localPosition = {0.25f, 0.3f, -1.3f};
    camera->transform().LookAt({-0.1f, -0.4f, 0.1f});
    const engine::Image background = Render(*f, true, false, "wrong");
    const engine::Image faces = Render(*f, false, true, "wrong");
    f->matrix->SetColorCode(13, 4, 12, ColorCode::Dirt);  // in the wall before the camera
    const engine::Image merged = Render(*f, true, true, "wrong");
    const picture::Difference d = picture::Compare(merged, faces, background);
    EXPECT_FALSE(picture::Same(d));
    EXPECT_GT(d.inBlocks, 0);
}

}  // namespace
