// A camera's background texture: the picture of another camera, drawn behind the scene (an AR view).
#include "engine/support/RenderTestSupport.h"

namespace engine::rendertest {
namespace {

using RenderBackgroundTest = RenderTest;

TEST_F(RenderBackgroundTest, BackgroundTextureFillsTheTargetBehindTheSceneUprightAndScaled) {
    // The "camera image": green below, blue above, filmed into a texture twice the target's size.
    Camera& film = MakeCamera({0, 0, -5}, {0, 0, 0}, 128);
    film.backgroundColor = Color(0, 0, 1, 1);
    film.cullingMask = 1u;
    MakeObject("Lower", FaceMesh(10.0f), {MakeMaterial("Unlit", {0, 1, 0, 1})}, {0, -10.0f, 5});
    film.Render();

    // The view: a red square in the middle over that picture, drawn into 64 x 64.
    Camera& view = MakeCamera({0, 0, -5}, {0, 0, 0}, 64);
    view.cullingMask = 1u << 5;
    view.backgroundColor = Color(1, 1, 1, 1);
    view.backgroundTexture = film.targetTexture;
    GameObject& square = MakeObject("Square", FaceMesh(0.5f), {MakeMaterial("Unlit", {1, 0, 0, 1})});
    square.layer = 5;
    const Image image = RenderAndRead(view, "background_texture");
    const Rgba below = PixelAt(image, 32, 4), above = PixelAt(image, 32, 60), middle = PixelAt(image, 32, 32);
    EXPECT_EQ(below.g, 255);
    EXPECT_EQ(below.b, 0);
    EXPECT_EQ(above.b, 255);
    EXPECT_EQ(above.g, 0);
    // The scene is drawn over the picture, not hidden by it.
    EXPECT_EQ(middle.r, 255);
    EXPECT_EQ(middle.g, 0);
}

}  // namespace
}  // namespace engine::rendertest
