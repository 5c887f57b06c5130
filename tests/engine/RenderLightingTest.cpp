#include "RenderTest.h"

namespace engine::rendertest {
namespace {

using RenderLightingTest = RenderTest;

TEST_F(RenderLightingTest, ACubeCastsASoftEdgedShadowOnTheFloor) {
    // Light falls along (1, -1, 0): the cube's shadow lands on the floor 0.5 to 1.5 units to its +x side,
    // where the camera above sees bare floor.
    Camera& camera = MakeCamera({0, 8, -0.01f}, {0, 0, 0}, 128);
    Light& light = MakeLight({1.0f, -1.0f, 0.0f});
    light.shadowStrength = 1.0f;
    GameObject& floor =
        MakeObject("Floor", FaceMesh(3.0f), {MakeMaterial("Standard", {0.6f, 0.6f, 0.6f, 1})});
    floor.transform().localRotation = Euler(90, 0, 0);  // front up
    MakeObject("Cube", CubeMesh(), {MakeMaterial("Standard", {0.8f, 0.2f, 0.2f, 1})}, {-1.0f, 1.0f, 0});
    auto at = [&](const Image& image, const Vector3& world) {
        const Vector3 s = camera.WorldToScreenPoint(world);
        return PixelAt(image, static_cast<int>(s.x), static_cast<int>(s.y));
    };
    const Image lit = RenderAndRead(camera, "shadow");
    const Rgba shadowed = at(lit, {0.25f, 0, 0}), open = at(lit, {0.25f, 0, -2.0f});
    EXPECT_LT(Brightness(shadowed) + 90, Brightness(open));
    EXPECT_GT(Brightness(shadowed), 60) << "ambient light still reaches the shadow";

    // Without shadows, or when the cube does not cast them, the floor is evenly lit.
    light.shadows = false;
    const Image unshadowed = RenderAndRead(camera);
    EXPECT_NEAR(Brightness(at(unshadowed, {0.25f, 0, 0})), Brightness(open), 6);
    light.shadows = true;
    scene->Find("Cube")->GetComponent<MeshRenderer>()->castShadows = false;
    EXPECT_NEAR(Brightness(at(RenderAndRead(camera), {0.25f, 0, 0})), Brightness(open), 6);
    // A floor that does not receive shadows stays lit under a casting cube.
    scene->Find("Cube")->GetComponent<MeshRenderer>()->castShadows = true;
    floor.GetComponent<MeshRenderer>()->receiveShadows = false;
    EXPECT_NEAR(Brightness(at(RenderAndRead(camera), {0.25f, 0, 0})), Brightness(open), 6);
}

}  // namespace
}  // namespace engine::rendertest
