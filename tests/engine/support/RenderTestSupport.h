#pragma once
// Shared set-up of the renderer tests: an off-screen GL context for the test suite, a fresh renderer per
// test, a small scene with a camera drawing into a render texture, and hand-built meshes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ImageCodec.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/backend/HeadlessContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace engine::rendertest {

struct Rgba {
    int r, g, b, a;
};

inline Rgba PixelAt(const Image& image, int x, int yFromBottom) {
    const uint8_t* p = image.Pixel(x, image.height - 1 - yFromBottom);
    return {p[0], p[1], p[2], p[3]};
}

inline int Brightness(const Rgba& c) {
    return c.r + c.g + c.b;
}

// A square of side 2*half at the origin in the z = 0 plane, front towards -z (seen by a camera on the -z
// side looking along +z), texture coordinates 0..1 with v up, one colour on every vertex.
std::shared_ptr<Mesh> FaceMesh(float half, const Color& colour = Color(1.0f));
// A unit cube (side 1) centred at the origin, normals outward.
std::shared_ptr<Mesh> CubeMesh();

std::shared_ptr<Material> MakeMaterial(const std::string& shader, const Color& colour,
                                       bool transparent = false, const std::string& texture = "");

class RenderTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A camera at `position` looking at `target`, drawing into a `size` x `size` render texture.
    Camera& MakeCamera(const Vector3& position, const Vector3& target, int size = 64);
    // An object with the mesh and one material per sub-mesh.
    GameObject& MakeObject(const std::string& name, std::shared_ptr<Mesh> mesh,
                           std::vector<std::shared_ptr<Material>> materials,
                           const Vector3& position = Vector3(0));
    Light& MakeLight(const Vector3& direction);
    // Renders the camera and reads back its target; also saves it as PNG under
    // $CUBEHARBOR_RENDER_OUT (when set) so that a person can look at it.
    Image RenderAndRead(Camera& camera, const std::string& pictureName = "");

    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Scene> scene;
    static inline backend::HeadlessContext* context = nullptr;
};

}  // namespace engine::rendertest
