#include <glm/gtc/matrix_transform.hpp>

#include "engine/support/RenderTestSupport.h"

namespace engine::rendertest {
namespace {

using RenderSceneTest = RenderTest;

TEST_F(RenderSceneTest, EmptySceneShowsTheBackgroundAndReadsBackTopRowFirst) {
    Camera& camera = MakeCamera({0, 0, -5}, {0, 0, 0});
    camera.backgroundColor = Color(0.2f, 0.4f, 0.6f, 1.0f);
    // A red square filling only the upper half of the picture.
    MakeObject("Upper", FaceMesh(10.0f), {MakeMaterial("Unlit", {1, 0, 0, 1})}, {0, 10.0f, 5});
    const Image image = RenderAndRead(camera, "background");
    ASSERT_EQ(image.width, 64);
    const Rgba top = PixelAt(image, 32, 60), bottom = PixelAt(image, 32, 3);
    EXPECT_EQ(top.r, 255);
    EXPECT_EQ(top.g, 0);
    EXPECT_NEAR(bottom.r, 51, 1);
    EXPECT_NEAR(bottom.g, 102, 1);
    EXPECT_NEAR(bottom.b, 153, 1);
    EXPECT_EQ(bottom.a, 255);
    // Image rows run top first: row 0 is the red half.
    EXPECT_EQ(image.Pixel(32, 0)[0], 255);
}

TEST_F(RenderSceneTest, LitCubeFacesDifferInBrightness) {
    Camera& camera = MakeCamera({2.2f, 2.6f, -3.0f}, {0, 0, 0}, 128);
    MakeLight(Vector3(-0.4f, -1.0f, 0.7f));
    GameObject& cube = MakeObject("Cube", CubeMesh(), {MakeMaterial("Standard", {0.8f, 0.8f, 0.8f, 1})});
    const Image image = RenderAndRead(camera, "lit_cube");
    auto faceCentre = [&](const Vector3& local) {
        const Vector3 s = camera.WorldToScreenPoint(cube.transform().TransformPoint(local));
        return PixelAt(image, static_cast<int>(s.x), static_cast<int>(s.y));
    };
    const Rgba top = faceCentre({0, 0.5f, 0}), front = faceCentre({0, 0, -0.5f}),
               side = faceCentre({0.5f, 0, 0});
    // The light comes from above, slightly from the +x side and the front: top brightest, then the front
    // face (facing the light somewhat), then the +x side, which faces away from it and gets only ambient.
    EXPECT_GT(Brightness(top), Brightness(front) + 30);
    EXPECT_GT(Brightness(front), Brightness(side) + 30);
    EXPECT_GT(Brightness(side), 60) << "ambient light keeps faces turned away visible";
}

TEST_F(RenderSceneTest, DepthTestShowsWhateverIsNearerAtEachPixel) {
    // Two squares crossing each other: the red one is tilted so that its left half is in front of the
    // green one and its right half behind it. Both creation orders must give the same picture.
    for (bool redFirst : {true, false}) {
        SCOPED_TRACE(redFirst ? "red created first" : "green created first");
        scene = std::make_unique<Scene>();
        Camera& camera = MakeCamera({0, 0, -5}, {0, 0, 0});
        auto addRed = [&] {
            GameObject& red = MakeObject("Red", FaceMesh(3.0f), {MakeMaterial("Unlit", {1, 0, 0, 1})});
            red.transform().localRotation = Euler(0, -40, 0);  // left edge towards the camera
        };
        auto addGreen = [&] { MakeObject("Green", FaceMesh(3.0f), {MakeMaterial("Unlit", {0, 1, 0, 1})}); };
        if (redFirst) {
            addRed();
            addGreen();
        } else {
            addGreen();
            addRed();
        }
        const Image image = RenderAndRead(camera, redFirst ? "depth_a" : "depth_b");
        EXPECT_EQ(PixelAt(image, 16, 32).r, 255);
        EXPECT_EQ(PixelAt(image, 16, 32).g, 0);
        EXPECT_EQ(PixelAt(image, 48, 32).g, 255);
        EXPECT_EQ(PixelAt(image, 48, 32).r, 0);
    }
}

TEST_F(RenderSceneTest, TransparentSquareBlendsOverTheOpaqueOneBehind) {
    Camera& camera = MakeCamera({0, 0, -5}, {0, 0, 0});
    MakeObject("Red", FaceMesh(3.0f), {MakeMaterial("Unlit", {1, 0, 0, 1})}, {0, 0, 2});
    MakeObject("Glass", FaceMesh(1.0f), {MakeMaterial("Unlit", {1, 1, 1, 0.5f}, true)}, {0, 0, 0});
    const Image image = RenderAndRead(camera, "blend");
    const Rgba centre = PixelAt(image, 32, 32), edge = PixelAt(image, 12, 32);
    EXPECT_EQ(centre.r, 255);
    EXPECT_NEAR(centre.g, 128, 2);
    EXPECT_NEAR(centre.b, 128, 2);
    EXPECT_EQ(centre.a, 255) << "blending over an opaque pixel keeps it opaque";
    EXPECT_EQ(edge.r, 255);
    EXPECT_EQ(edge.g, 0);
}

TEST_F(RenderSceneTest, TransparentSquaresAreDrawnBackToFront) {
    // Half-transparent blue in front of half-transparent green, over black: far to near gives
    // green * 0.25 + blue * 0.5; the other order would give green * 0.5 + blue * 0.25.
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near one created first" : "far one created first");
        scene = std::make_unique<Scene>();
        Camera& camera = MakeCamera({0, 0, -5}, {0, 0, 0});
        auto addNear = [&] {
            MakeObject("Blue", FaceMesh(2.0f), {MakeMaterial("Unlit", {0, 0, 1, 0.5f}, true)}, {0, 0, 0});
        };
        auto addFar = [&] {
            MakeObject("Green", FaceMesh(2.0f), {MakeMaterial("Unlit", {0, 1, 0, 0.5f}, true)}, {0, 0, 1});
        };
        if (nearFirst) {
            addNear();
            addFar();
        } else {
            addFar();
            addNear();
        }
        const Rgba centre = PixelAt(RenderAndRead(camera), 32, 32);
        EXPECT_NEAR(centre.g, 64, 2);
        EXPECT_NEAR(centre.b, 128, 2);
    }
}

TEST_F(RenderSceneTest, TransparentItemsDoNotHideWhatIsBehindThemFromLaterOnes) {
    // A far transparent square drawn first must not write depth that would cut away a nearer transparent
    // one... and a near one must not hide a farther one: both stay visible where they overlap.
    Camera& camera = MakeCamera({0, 0, -5}, {0, 0, 0});
    MakeObject("Near", FaceMesh(2.0f), {MakeMaterial("Unlit", {1, 0, 0, 0.5f}, true)}, {0, 0, 0});
    MakeObject("Far", FaceMesh(2.0f), {MakeMaterial("Unlit", {0, 0, 1, 0.5f}, true)}, {0, 0, 1});
    const Rgba centre = PixelAt(RenderAndRead(camera), 32, 32);
    EXPECT_GT(centre.r, 100);
    EXPECT_GT(centre.b, 40);
}

TEST_F(RenderSceneTest, CullingMaskLeavesOutLayersTheCameraDoesNotSee) {
    Camera& camera = MakeCamera({0, 0, -5}, {0, 0, 0});
    GameObject& square = MakeObject("Square", FaceMesh(3.0f), {MakeMaterial("Unlit", {1, 0, 0, 1})});
    square.layer = 3;
    EXPECT_EQ(PixelAt(RenderAndRead(camera), 32, 32).r, 255);
    camera.cullingMask = ~(1u << 3);
    EXPECT_EQ(PixelAt(RenderAndRead(camera), 32, 32).r, 0);
    camera.cullingMask = 1u << 3;
    EXPECT_EQ(PixelAt(RenderAndRead(camera), 32, 32).r, 255);
    // Inactive objects and disabled renderers are left out too.
    square.GetComponent<MeshRenderer>()->enabled = false;
    EXPECT_EQ(PixelAt(RenderAndRead(camera), 32, 32).r, 0);
    square.GetComponent<MeshRenderer>()->enabled = true;
    square.SetActive(false);
    EXPECT_EQ(PixelAt(RenderAndRead(camera), 32, 32).r, 0);
}

TEST_F(RenderSceneTest, EachSubMeshUsesItsOwnMaterial) {
    auto mesh = std::make_shared<Mesh>();
    // Left square in sub-mesh 0, right square in sub-mesh 1.
    mesh->SetVertices(
        {{-2, 1, 0}, {0, 1, 0}, {0, -1, 0}, {-2, -1, 0}, {0, 1, 0}, {2, 1, 0}, {2, -1, 0}, {0, -1, 0}});
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles({0, 1, 2, 2, 3, 0}, 0);
    mesh->SetTriangles({4, 5, 6, 6, 7, 4}, 1);
    Camera& camera = MakeCamera({0, 0, -5}, {0, 0, 0});
    MakeObject("Two", mesh, {MakeMaterial("Unlit", {1, 0, 0, 1}), MakeMaterial("Unlit", {0, 0, 1, 1})});
    const Image image = RenderAndRead(camera, "submeshes");
    EXPECT_EQ(PixelAt(image, 20, 32).r, 255);
    EXPECT_EQ(PixelAt(image, 44, 32).b, 255);
    EXPECT_EQ(PixelAt(image, 44, 32).r, 0);
}

TEST_F(RenderSceneTest, BackFacesAreNotDrawnUnlessTheTransformMirrors) {
    Camera& camera = MakeCamera({0, 0, -5}, {0, 0, 0});
    GameObject& square = MakeObject("Square", FaceMesh(2.0f), {MakeMaterial("Unlit", {1, 0, 0, 1})});
    square.transform().localRotation = Euler(0, 180, 0);  // its back towards the camera
    EXPECT_EQ(PixelAt(RenderAndRead(camera), 32, 32).r, 0);
    // Mirrored in x and facing the camera: mirroring reverses the winding but not the side the face
    // looks to, so it is drawn (a mirrored closed mesh still shows its outside).
    square.transform().localRotation = kIdentityRotation;
    square.transform().localScale = Vector3(-1, 1, 1);
    EXPECT_EQ(PixelAt(RenderAndRead(camera), 32, 32).r, 255);
    square.transform().localRotation = Euler(0, 180, 0);
    EXPECT_EQ(PixelAt(RenderAndRead(camera), 32, 32).r, 0);
}

}  // namespace
}  // namespace engine::rendertest
