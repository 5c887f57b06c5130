#include "engine/support/RenderTestSupport.h"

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

TEST_F(RenderLightingTest, AnEditedCasterRedrawsOnlyItsPartOfTheShadowMapAndLooksAsIfAllWereRedrawn) {
    Camera& camera = MakeCamera({0, 8, -0.01f}, {0, 0, 0}, 128);
    Light& light = MakeLight({1.0f, -1.0f, 0.3f});
    light.shadowStrength = 1.0f;
    GameObject& floor =
        MakeObject("Floor", FaceMesh(3.0f), {MakeMaterial("Standard", {0.6f, 0.6f, 0.6f, 1})});
    floor.transform().localRotation = Euler(90, 0, 0);
    GameObject& edited = MakeObject("Edited", CubeMesh(), {MakeMaterial("Standard", {0.8f, 0.2f, 0.2f, 1})},
                                    {-1.5f, 1.0f, -1});
    // The other cube stands higher, so the boxes of all casters together stay the same.
    MakeObject("Other", CubeMesh(), {MakeMaterial("Standard", {0.2f, 0.8f, 0.2f, 1})}, {-1.0f, 1.6f, 1.2f});
    RenderAndRead(camera);
    const uint64_t fullPasses = renderer->stats().shadowPasses;

    // The edited cube shrinks to half its size in place: its shadow shrinks, the other's stays.
    std::shared_ptr<Mesh> mesh = edited.GetComponent<MeshFilter>()->mesh;
    std::vector<Vector3> corners = mesh->vertices();
    for (Vector3& v : corners) v *= 0.5f;
    mesh->SetVertices(std::move(corners));
    mesh->RecalculateBounds();
    const Image updated = RenderAndRead(camera, "shadow-region");
    EXPECT_EQ(renderer->stats().shadowPasses, fullPasses + 1);
    EXPECT_EQ(renderer->stats().shadowRegionPasses, 1u);

    // A new renderer draws the whole map: the same picture.
    renderer = std::make_unique<Renderer>();
    const Image redrawn = RenderAndRead(camera, "shadow-full");
    EXPECT_EQ(renderer->stats().shadowRegionPasses, 0u);
    ASSERT_EQ(updated.rgba.size(), redrawn.rgba.size());
    EXPECT_TRUE(updated.rgba == redrawn.rgba);
    // The half-size cube leaves bare floor where its full shadow was.
    const Vector3 s = camera.WorldToScreenPoint({-0.3f, 0, -0.75f});
    EXPECT_GT(Brightness(PixelAt(updated, static_cast<int>(s.x), static_cast<int>(s.y))), 300);
}

}  // namespace
}  // namespace engine::rendertest
