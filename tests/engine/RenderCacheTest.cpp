/*
 * Checks what the renderer keeps between frames and when it must refresh it, mostly by comparing
 * the upload and pass counters in renderer->stats() after successive camera.Render() calls. The
 * counters add up over the renderer's life, so an unchanged number means no new work. The last
 * tests cover calls that must throw: reading pixels that were not drawn or lie outside the target,
 * and rendering with no renderer.
 */
#include "engine/support/RenderTestSupport.h"

namespace engine::rendertest {
namespace {

using RenderCacheTest = RenderTest;

TEST_F(RenderCacheTest, NothingIsUploadedOrRedrawnOnAFrameWithoutChanges) {
    auto atlas = std::make_shared<Image>(2, 2);
    std::fill(atlas->rgba.begin(), atlas->rgba.end(), uint8_t{255});
    int resolves = 0;
    // Counts its calls, and hands out the same image each time, so the test can later change the
    // picture the renderer already uses.
    renderer->SetTextureResolver([&](const std::string&) {
        ++resolves;
        return atlas;
    });
    Camera& camera = MakeCamera({0, 2, -5}, {0, 0, 0});
    MakeLight({0.3f, -1, 0.4f});
    GameObject& a =
        MakeObject("A", CubeMesh(), {MakeMaterial("Chunk", Color(1.0f), false, "atlas")}, {-1, 0, 0});
    MakeObject("B", CubeMesh(), {MakeMaterial("Chunk", Color(1.0f), false, "atlas")}, {1, 0, 0});

    camera.Render();
    const Renderer::Stats first = renderer->stats();
    // Two cubes with a mesh each give two uploads; their materials share one texture path, hence
    // one texture upload.
    EXPECT_EQ(first.meshUploads, 2u);
    EXPECT_EQ(first.textureUploads, 1u);
    EXPECT_EQ(first.shadowPasses, 1u);

    camera.Render();
    Renderer::Stats second = renderer->stats();
    EXPECT_EQ(second.meshUploads, 2u);
    EXPECT_EQ(second.textureUploads, 1u);
    EXPECT_EQ(second.shadowPasses, 1u) << "the shadow map is still right";
    EXPECT_EQ(resolves, 1) << "a texture path is resolved once";

    // One changed mesh: one upload, and the shadow map is drawn again.
    a.GetComponent<MeshFilter>()->mesh->SetColors(std::vector<Color>(24, Color(0.5f)));
    camera.Render();
    second = renderer->stats();
    EXPECT_EQ(second.meshUploads, 3u);
    EXPECT_EQ(second.shadowPasses, 2u);
    // A moved object needs a new shadow map but no upload; a changed picture is uploaded again.
    a.transform().localPosition.y += 0.5f;
    // The image object stays the same, so the renderer learns of the change only through this
    // mark.
    atlas->MarkChanged();
    camera.Render();
    second = renderer->stats();
    EXPECT_EQ(second.meshUploads, 3u);
    EXPECT_EQ(second.textureUploads, 2u);
    EXPECT_EQ(second.shadowPasses, 3u);
}

TEST_F(RenderCacheTest, AReplacedMeshIsUploadedAndDrawnNotTheOldCopy) {
    Camera& camera = MakeCamera({0, 0, -5}, {0, 0, 0});
    GameObject& square =
        MakeObject("Square", FaceMesh(1.0f, {1, 0, 0, 1}), {MakeMaterial("Unlit", Color(1.0f))});
    // This first frame matters: it makes the renderer hold a copy of the red mesh that could
    // wrongly be reused.
    EXPECT_EQ(PixelAt(RenderAndRead(camera), 32, 32).r, 255);
    // A new mesh object (perhaps at the old one's address) must never show the old copy.
    square.GetComponent<MeshFilter>()->mesh = FaceMesh(1.0f, {0, 1, 0, 1});
    const Rgba after = PixelAt(RenderAndRead(camera), 32, 32);
    EXPECT_EQ(after.r, 0);
    EXPECT_EQ(after.g, 255);
}

TEST_F(RenderCacheTest, ReadBackOfAnUnrenderedTargetOrOutsideItFails) {
    RenderTexture target(16, 16);
    EXPECT_THROW(target.ReadPixels(), std::runtime_error);
    Camera& camera = MakeCamera({0, 0, -5}, {0, 0, 0}, 16);
    camera.Render();
    EXPECT_NO_THROW(camera.targetTexture->ReadPixels(4, 4, 8, 8));
    // 10 + 8 = 18 runs past the 16-pixel edge, while 4 + 8 = 12 above fits.
    EXPECT_THROW(camera.targetTexture->ReadPixels(10, 10, 8, 8), std::runtime_error);
    EXPECT_THROW(camera.targetTexture->ReadPixels(-1, 0, 4, 4), std::runtime_error);
}

TEST_F(RenderCacheTest, CameraRenderNeedsARenderer) {
    Camera& camera = MakeCamera({0, 0, -5}, {0, 0, 0});
    // Destroying the fixture's renderer also clears Renderer::Active().
    renderer.reset();
    EXPECT_EQ(Renderer::Active(), nullptr);
    EXPECT_THROW(camera.Render(), std::runtime_error);
}

}  // namespace
}  // namespace engine::rendertest
