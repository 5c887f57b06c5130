// The forms a mesh reaches the GL in: half floats, byte normals and 16-bit indices where they hold the
// values exactly, else floats and 32-bit indices, must draw the same picture; and a mesh whose drawn
// attributes are dropped after upload draws the same, and is written again when it is uploaded anew.
#include "engine/support/RenderTestSupport.h"

namespace engine::rendertest {
namespace {

// Draws with a checker texture, so that texture coordinates show.
class RenderVertexFormsTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        SetUpTextures();
    }
    void SetUpTextures() {
        auto checker = std::make_shared<Image>(2, 2);
        const uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        checker->rgba.assign(std::begin(texels), std::end(texels));
        renderer->SetTextureResolver([checker](const std::string&) { return checker; });
    }
    std::shared_ptr<Material> Textured() { return MakeMaterial("Standard", Color(1.0f), false, "checker"); }
};

// A lit, vertex-coloured cube with texture coordinates, turned so that three faces show.
std::shared_ptr<Mesh> ColouredCube() {
    std::shared_ptr<Mesh> mesh = CubeMesh();
    std::vector<Color> colours;
    std::vector<Vector2> uv;
    for (int v = 0; v < mesh->vertexCount(); ++v) {
        colours.push_back(
            Color(0.25f * static_cast<float>(v % 4), 0.5f, 1.0f - 0.125f * static_cast<float>(v / 4), 1));
        uv.push_back(Vector2(static_cast<float>(v % 2), static_cast<float>(v / 2 % 2)));
    }
    mesh->SetColors(colours);
    mesh->SetUVs(uv);
    return mesh;
}

bool SamePixels(const Image& a, const Image& b) {
    return a.width == b.width && a.height == b.height && a.rgba == b.rgba;
}

TEST_F(RenderVertexFormsTest, EveryFormDrawsTheSamePicture) {
    Camera& camera = MakeCamera({2, 2.5f, -3}, {0, 0, 0});
    MakeLight({0.3f, -1, 0.4f});
    std::shared_ptr<Mesh> mesh = ColouredCube();
    MakeObject("Cube", mesh, {Textured()});
    const Image compact = RenderAndRead(camera);
    ASSERT_GT(Brightness(PixelAt(compact, 32, 32)), 0) << "the cube is drawn";

    struct Case {
        const char* what;
        std::function<void(Mesh&)> change;  // that leaves what is drawn as it is
    };
    // Vertices no triangle uses, which decide the form of the whole mesh.
    auto addUnused = [](Mesh& m, size_t count, Vector3 where) {
        std::vector<Vector3> vertices = m.vertices(), normals = m.normals();
        std::vector<Vector2> uv = m.uv();
        std::vector<Color> colours = m.colors();
        vertices.resize(vertices.size() + count, where);
        normals.resize(vertices.size(), Vector3(0, 1, 0));
        uv.resize(vertices.size(), Vector2(0.0f));
        colours.resize(vertices.size(), Color(1.0f));
        m.SetVertices(vertices);
        m.SetNormals(normals);
        m.SetUVs(uv);
        m.SetColors(colours);
    };
    const Case cases[] = {
        {"a position no half float holds", [&](Mesh& m) { addUnused(m, 1, Vector3(0.1f, 0, 0)); }},
        {"a normal off the axes",
         [&](Mesh& m) {
             addUnused(m, 1, Vector3(0.0f));
             std::vector<Vector3> normals = m.normals();
             normals.back() = glm::normalize(Vector3(1, 1, 0));
             m.SetNormals(normals);
         }},
        {"more vertices than 16-bit indices reach", [&](Mesh& m) { addUnused(m, 70000, Vector3(0.0f)); }},
    };
    for (const Case& c : cases) {
        std::shared_ptr<Mesh> other = ColouredCube();
        c.change(*other);
        scene->Find("Cube")->GetComponent<MeshFilter>()->mesh = other;
        EXPECT_TRUE(SamePixels(RenderAndRead(camera), compact)) << c.what;
    }
}

TEST_F(RenderVertexFormsTest, DroppedAttributesAreWrittenAgainForANewUpload) {
    Camera& camera = MakeCamera({2, 2.5f, -3}, {0, 0, 0});
    MakeLight({0.3f, -1, 0.4f});
    const std::shared_ptr<const Mesh> kept = ColouredCube();
    std::shared_ptr<Mesh> mesh = ColouredCube();
    MakeObject("Cube", mesh, {Textured()});
    const Image before = RenderAndRead(camera);

    int rebuilt = 0;
    mesh->rebuildDrawnAttributes = [&](Mesh& m) {
        ++rebuilt;
        m.SetNormals(kept->normals());
        m.SetUVs(kept->uv());
        m.SetColors(kept->colors());
    };
    mesh->SetColors(kept->colors());  // a change: uploaded again, then dropped
    EXPECT_TRUE(SamePixels(RenderAndRead(camera), before));
    EXPECT_TRUE(mesh->drawnAttributesReleased());
    EXPECT_TRUE(mesh->normals().empty() && mesh->uv().empty() && mesh->colors().empty());
    EXPECT_EQ(mesh->vertexCount(), 24) << "colliders keep the positions";
    EXPECT_EQ(mesh->triangleCount(), 12);
    EXPECT_EQ(rebuilt, 0) << "nothing was missing";

    // A frame without changes uploads nothing and needs nothing back.
    EXPECT_TRUE(SamePixels(RenderAndRead(camera), before));
    EXPECT_EQ(rebuilt, 0);

    // A new renderer holds no copy: the attributes are written again for its upload, then dropped.
    renderer.reset();
    renderer = std::make_unique<Renderer>();
    SetUpTextures();
    EXPECT_TRUE(SamePixels(RenderAndRead(camera), before));
    EXPECT_EQ(rebuilt, 1);
    EXPECT_TRUE(mesh->drawnAttributesReleased());
}

}  // namespace
}  // namespace engine::rendertest
