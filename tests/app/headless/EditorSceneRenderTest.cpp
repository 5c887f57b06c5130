// The editor scene as it is drawn: shadows on the grass, the glass box that tints without hiding, and
// the showcase hidden when the camera looks from below. Rendered off-screen and read back.
#include <gtest/gtest.h>

#include <cmath>

#include "app/headless/EditorScene.h"
#include "app/shell/AssetTextures.h"
#include "editing/ActivitySurface.h"
#include "editing/ActivitySurfaces.h"
#include "editing/BlockEditor.h"
#include "editing/CameraControl.h"
#include "editing/Editor.h"
#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/ImageCodec.h"
#include "engine/Layers.h"
#include "engine/Light.h"
#include "engine/Paths.h"
#include "engine/Physics.h"
#include "engine/Screen.h"
#include "engine/backend/HeadlessContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "model/BlockMatrix.h"
#include "model/Showcase.h"
#include "support/app/AppTestSupport.h"

namespace app::test {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int kSize = 320;

int Brightness(const Rgb& c) {
    return c.r + c.g + c.b;
}

class EditorSceneRenderTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { context = new engine::backend::HeadlessContext(); }
    static void TearDownTestSuite() {
        delete context;
        context = nullptr;
    }
    void SetUp() override {
        engine::Assets::SetRoot(BuiltAssetFolder());
        renderer = std::make_unique<engine::Renderer>();
        renderer->SetTextureResolver(LoadAssetTexture);
        engine::Screen::SetSize(kSize, kSize);
        scene = std::make_unique<EditorScene>();
    }
    void TearDown() override {
        scene.reset();
        renderer.reset();
        engine::Assets::SetRoot({});
    }

    engine::Image Render() {
        scene->Frame(0.0f);
        auto target = std::make_shared<engine::RenderTexture>(kSize, kSize, 24, 4);
        scene->camera().targetTexture = target;
        scene->cameraControl().ApplyZoomEffects();
        scene->camera().Render();
        scene->camera().targetTexture = nullptr;
        return target->ReadPixels();
    }
    Vector2 ScreenOf(const Vector3& world) const {
        return Vector2(scene->camera().WorldToScreenPoint(world));
    }
    // Whether the camera sees the point itself, not a block in front of it.
    bool Unblocked(const Vector3& world) const {
        const engine::Ray ray = scene->camera().ScreenPointToRay(ScreenOf(world));
        const auto hit = engine::Physics::Raycast(scene->scene(), ray, engine::Physics::kInfinity,
                                                  engine::Layers::Mask(engine::Layers::Blocks));
        return !hit || hit->distance > glm::length(world - ray.origin) - 0.05f;
    }
    float Cell() const { return 2.0f / static_cast<float>(scene->blockEditor().Size()); }

    static inline engine::backend::HeadlessContext* context = nullptr;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<EditorScene> scene;
};

TEST_F(EditorSceneRenderTest, ATowerCastsASoftShadowOnTheGrassAwayFromTheSun) {
    const int x = 5, z = 5, height = 12;
    for (int y = 0; y < height; ++y) scene->matrix().SetColorCode(x, y, z, ColorCode::Stone);
    const engine::Image shadowed = Render();
    scene->light().shadows = false;
    const engine::Image unshadowed = Render();

    // Follow the light from the tower's upper half down to the grass surface (y = -1), to a spot the camera
    // sees.
    const Vector3 sunward = -scene->light().transform().forward();
    const Vector3 axis(-1 + (x + 0.5f) * Cell(), 0, -1 + (z + 0.5f) * Cell());
    std::optional<Vector3> inShadow;
    for (float h = height * 0.5f; h < height - 1 && !inShadow; h += 0.5f) {
        const Vector3 from = axis + Vector3(0, -1 + h * Cell(), 0);
        const Vector3 onGrass = from - sunward * ((from.y + 1) / sunward.y);
        if (std::abs(onGrass.x) < 0.9f && std::abs(onGrass.z) < 0.9f && Unblocked(onGrass))
            inShadow = onGrass;
    }
    ASSERT_TRUE(inShadow) << "no visible spot of the shadow";
    // As far from the tower towards the sun, the grass is lit.
    const Vector3 lit(2 * axis.x - inShadow->x, -1, 2 * axis.z - inShadow->z);
    ASSERT_TRUE(Unblocked(lit));

    // The same pixel with and without shadows: the texture and the cell shades cancel out.
    auto ratio = [&](const Vector3& world) {
        const Rgb with = PixelAt(shadowed, ScreenOf(world)), without = PixelAt(unshadowed, ScreenOf(world));
        EXPECT_TRUE(IsGrass(with) && IsGrass(without));
        return static_cast<float>(Brightness(with)) / static_cast<float>(Brightness(without));
    };
    EXPECT_LT(ratio(*inShadow), 0.85f);
    EXPECT_GT(ratio(*inShadow), 0.4f) << "a soft shadow, not a black one";
    EXPECT_NEAR(ratio(lit), 1.0f, 0.02f);
}

TEST_F(EditorSceneRenderTest, TheGlassBoxTintsTheCreationWithoutHidingIt) {
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 6; ++y) scene->matrix().SetColorCode(x, y, 2, ColorCode::ConcreteRed);
    const engine::Image withGlass = Render();
    scene->showcase().glassBox->SetActive(false);
    const engine::Image without = Render();
    int differing = 0, largest = 0;
    for (size_t i = 0; i < withGlass.rgba.size(); ++i) {
        const int d = std::abs(int(withGlass.rgba[i]) - int(without.rgba[i]));
        differing += d > 0;
        largest = std::max(largest, d);
    }
    EXPECT_GT(differing, kSize * kSize / 10) << "the glass is there";
    // The wall behind the glass keeps its colour.
    const Rgb wall = PixelAt(withGlass, ScreenOf({0.3f, -1 + 3 * Cell(), -1 + 2 * Cell()}));
    const Rgb bare = PixelAt(without, ScreenOf({0.3f, -1 + 3 * Cell(), -1 + 2 * Cell()}));
    EXPECT_TRUE(IsRed(wall));
    EXPECT_LT(std::abs(wall.r - bare.r) + std::abs(wall.g - bare.g) + std::abs(wall.b - bare.b), 45);
    EXPECT_LT(largest, 160) << "only the edges stand out";
}

TEST_F(EditorSceneRenderTest, FromBelowTheShowcaseIsHiddenAndTheSkyShowsThrough) {
    // Above an empty cell: a block's face against the grass is never built, so only one up has an underside.
    scene->matrix().SetColorCode(8, 1, 8, ColorCode::ConcreteRed);
    const Vector3 groundCorner(-0.8f, -1.05f, -0.8f);
    scene->cameraControl().RotateAboutCenter(0, 90);
    ASSERT_LT(scene->camera().transform().position().y, 0.0f);
    const engine::Image image = Render();
    EXPECT_FALSE(scene->showcase().ground->gameObject().activeSelf());
    const Rgb c = PixelAt(image, ScreenOf(groundCorner));
    EXPECT_TRUE(IsSky(c)) << c.r << "," << c.g << "," << c.b;
    // The block's underside is still drawn.
    const Rgb under = PixelAt(image, ScreenOf({-1 + 8.5f * Cell(), -1 + Cell(), -1 + 8.5f * Cell()}));
    EXPECT_TRUE(IsRed(under)) << under.r << "," << under.g << "," << under.b;
}

TEST_F(EditorSceneRenderTest, TheBlockImageIsOnWhiteWithoutTheSky) {
    TempFolder dir;
    engine::Paths::SetTemporaryCachePath(dir.Path());
    scene->matrix().SetColorCode(8, 0, 8, ColorCode::ConcreteRed);
    scene->Frame(0.0f);
    const std::string path = scene->cameraControl().CreateBlockImage("ConcreteRed");
    engine::Paths::SetTemporaryCachePath({});
    const engine::Image image = engine::ImageCodec::LoadPng(path);
    const Rgb corner = PixelAt(image, {1, 1});
    EXPECT_EQ(Brightness(corner), 3 * 255);
    EXPECT_TRUE(scene->scene().Find("Sky")->activeSelf());
}

TEST_F(EditorSceneRenderTest, ThePreviewLeavesOutThePlaneHandlesWhileNoPlaneShows) {
    scene->matrix().SetColorCode(8, 0, 8, ColorCode::ConcreteRed);
    scene->Frame(0.0f);
    std::vector<engine::GameObject*> handles;
    for (const char* name : {"Surface Handle X", "Surface Handle Y", "Surface Handle Z"}) {
        handles.push_back(scene->scene().Find(name));
        ASSERT_TRUE(handles.back()) << name;
    }
    // The preview as it comes, and with the handles taken out by hand.
    const auto previews = [&] {
        const engine::Image asItComes = scene->cameraControl().RenderPreview(kSize);
        for (engine::GameObject* handle : handles) handle->SetActive(false);
        const engine::Image without = scene->cameraControl().RenderPreview(kSize);
        for (engine::GameObject* handle : handles) handle->SetActive(true);
        return std::pair(asItComes.rgba, without.rgba);
    };
    const auto [noPlane, noPlaneWithoutHandles] = previews();
    EXPECT_TRUE(noPlane == noPlaneWithoutHandles) << "the handles show in the preview";
    for (engine::GameObject* handle : handles) EXPECT_TRUE(handle->activeSelf());

    // With a plane showing, its handles are part of the picture.
    scene->editor().ActivitySurfaces()->AxisSurfaceY()->SetVisible(true);
    for (int frame = 0; frame < 60; ++frame) scene->Frame(1.0f / 60.0f);
    const auto [plane, planeWithoutHandles] = previews();
    EXPECT_FALSE(plane == planeWithoutHandles) << "the handles are left out while a plane shows";
}

TEST_F(EditorSceneRenderTest, ThePreviewLeavesOutTheCloudsButShowsTheFigureBesideTheCreation) {
    scene->matrix().SetColorCode(8, 0, 8, ColorCode::ConcreteRed);
    scene->Frame(0.0f);
    engine::GameObject* clouds = scene->scene().Find("Clouds");
    engine::GameObject* figure = scene->scene().Find("ScaleIndicator");
    ASSERT_TRUE(clouds && figure);
    // The command line's scene leaves them off; in the app they drift.
    EXPECT_FALSE(clouds->activeSelf());
    clouds->SetActive(true);
    scene->Frame(0.0f);
    // Drifted to another place, the clouds change nothing in the picture; the figure is in it.
    const engine::Image before = scene->cameraControl().RenderPreview(kSize);
    const engine::Image viewBefore = Render();
    for (int i = 0; i < 300; ++i) scene->Frame(1.0f);
    const engine::Image later = scene->cameraControl().RenderPreview(kSize);
    EXPECT_FALSE(Render().rgba == viewBefore.rgba) << "the camera sees the clouds move";
    EXPECT_TRUE(before.rgba == later.rgba) << "the clouds show in the preview";
    EXPECT_TRUE(clouds->activeSelf());
    figure->SetActive(false);
    const engine::Image withoutFigure = scene->cameraControl().RenderPreview(kSize);
    figure->SetActive(true);
    EXPECT_FALSE(withoutFigure.rgba == later.rgba) << "the figure shows how big a block is";
}

}  // namespace
}  // namespace app::test
