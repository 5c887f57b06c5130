#include <set>
#include <tuple>

#include "engine/support/RenderTestSupport.h"

namespace engine::rendertest {
namespace {

class RenderMaterialTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        renderer->SetTextureResolver([this](const std::string& path) -> std::shared_ptr<const Image> {
            auto it = pictures.find(path);
            return it == pictures.end() ? nullptr : it->second;
        });
    }
    std::map<std::string, std::shared_ptr<Image>> pictures;
};

std::shared_ptr<Image> Picture(int width, int height, const std::vector<Rgba>& pixels) {
    auto image = std::make_shared<Image>(width, height);
    for (int i = 0; i < width * height; ++i) {
        const Rgba& p = pixels[i];
        uint8_t* out = &image->rgba[static_cast<size_t>(i) * 4];
        out[0] = static_cast<uint8_t>(p.r), out[1] = static_cast<uint8_t>(p.g);
        out[2] = static_cast<uint8_t>(p.b), out[3] = static_cast<uint8_t>(p.a);
    }
    return image;
}

std::set<std::tuple<int, int, int>> ColoursIn(const Image& image, int x0, int y0, int x1, int y1) {
    std::set<std::tuple<int, int, int>> colours;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgba c = PixelAt(image, x, y);
            colours.insert({c.r, c.g, c.b});
        }
    return colours;
}

// A 2 x 2 picture stretched over 48 x 48 pixels: the chunk shader samples it nearest (four flat
// colours), the standard shader blends between texels.
TEST_F(RenderMaterialTest, ChunkShaderSamplesNearestStandardFilters) {
    pictures["checker"] =
        Picture(2, 2, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}});
    Camera& camera = MakeCamera({0, 0, -5}, {0, 0, 0});
    const float half = 5.0f * std::tan(glm::radians(30.0f)) * 48.0f / 64.0f;  // 48 pixels across
    GameObject& quad =
        MakeObject("Quad", FaceMesh(half), {MakeMaterial("Chunk", Color(1.0f), false, "checker")});
    const Image nearest = RenderAndRead(camera, "nearest");
    const auto colours = ColoursIn(nearest, 10, 10, 54, 54);
    EXPECT_EQ(colours.size(), 4u);
    // The picture's top row (red, green) is at the top of the quad: v runs up in mesh coordinates.
    const Rgba topLeft = PixelAt(nearest, 16, 48), topRight = PixelAt(nearest, 48, 48);
    const Rgba bottomLeft = PixelAt(nearest, 16, 16), bottomRight = PixelAt(nearest, 48, 16);
    EXPECT_GT(topLeft.r, 100);
    EXPECT_EQ(topLeft.g, 0);
    EXPECT_GT(topRight.g, 100);
    EXPECT_EQ(topRight.r, 0);
    EXPECT_GT(bottomLeft.b, 100);
    EXPECT_EQ(bottomLeft.r, 0);
    EXPECT_GT(Brightness(bottomRight), 300);

    quad.GetComponent<MeshRenderer>()->materials = {MakeMaterial("Standard", Color(1.0f), false, "checker")};
    const Image filtered = RenderAndRead(camera, "filtered");
    EXPECT_GT(ColoursIn(filtered, 10, 10, 54, 54).size(), 20u);
}

// An atlas of 8 x 128 tiles of 4 x 4 texels, all blue but one red tile. A far wall of many small quads,
// each showing the red tile on a quarter of a pixel (like distant blocks), must stay red: mip levels
// stop before a texel would cover several tiles.
TEST_F(RenderMaterialTest, AtlasTilesDoNotBleedIntoEachOtherWhenMinified) {
    const int tile = 4, columns = 8, rows = 128, redColumn = 2, redRow = 5;
    std::vector<Rgba> pixels(static_cast<size_t>(columns * tile) * rows * tile, Rgba{0, 0, 255, 255});
    for (int y = redRow * tile; y < (redRow + 1) * tile; ++y)
        for (int x = redColumn * tile; x < (redColumn + 1) * tile; ++x)
            pixels[y * columns * tile + x] = {255, 0, 0, 255};
    pictures["atlas"] = Picture(columns * tile, rows * tile, pixels);

    // Tile (column c, row r from the top): u = (x + c) / 8, v = 1 - (y + r) / 128 with x, y in 0..1.
    const float u0 = redColumn / 8.0f, u1 = (redColumn + 1) / 8.0f;
    const float vTop = 1.0f - redRow / 128.0f, vBottom = 1.0f - (redRow + 1) / 128.0f;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;
    const int n = 64;
    // Off the pixel grid by a fraction of a quad: pixel centres never lie exactly on a tile's edge.
    const float size = 0.05f, origin = -n * size / 2 + 0.37f * size;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const float x = origin + i * size, y = origin + j * size;
            const auto base = static_cast<uint32_t>(vertices.size());
            vertices.insert(vertices.end(),
                            {{x, y + size, 0}, {x + size, y + size, 0}, {x + size, y, 0}, {x, y, 0}});
            uvs.insert(uvs.end(), {{u0, vTop}, {u1, vTop}, {u1, vBottom}, {u0, vBottom}});
            for (uint32_t k : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(base + k);
        }
    auto wall = std::make_shared<Mesh>();
    wall->SetVertices(vertices);
    wall->SetUVs(uvs);
    wall->SetSubMeshCount(1);
    wall->SetTriangles(indices, 0);
    // 0.05 units is a quarter of a pixel at this distance: the wall is 16 pixels across.
    const float distance = 0.05f * 4 * 64 / (2 * std::tan(glm::radians(30.0f)));
    Camera& camera = MakeCamera({0, 0, -distance}, {0, 0, 0});
    MakeObject("Wall", wall, {MakeMaterial("Chunk", Color(1.0f), false, "atlas")});
    const Image image = RenderAndRead(camera, "atlas_far");
    const Rgba centre = PixelAt(image, 32, 32);
    EXPECT_GT(centre.r, 80);
    EXPECT_EQ(centre.b, 0) << "blue from the neighbouring tiles bled in";
}

// Vertex colours carry shade and occlusion in rgb and occlusion in alpha. Opaque: rgb darkens, the
// target stays opaque. Transparent: alpha lowers coverage, so over black the square gets darker.
TEST_F(RenderMaterialTest, ChunkVertexColourDarkensThroughRgbAndAlpha) {
    pictures["white"] = Picture(1, 1, {{255, 255, 255, 255}});
    auto colourWith = [&](const Color& vertexColour, bool transparent) {
        scene = std::make_unique<Scene>();
        Camera& c = MakeCamera({0, 0, -5}, {0, 0, 0});
        MakeObject("Quad", FaceMesh(1.0f, vertexColour),
                   {MakeMaterial("Chunk", Color(1.0f), transparent, "white")});
        return PixelAt(RenderAndRead(c), 32, 32);
    };
    const Rgba opaqueFull = colourWith({1, 1, 1, 1}, false);
    const Rgba opaqueShaded = colourWith({0.5f, 0.5f, 0.5f, 0.5f}, false);
    EXPECT_NEAR(opaqueShaded.r * 2, opaqueFull.r, 3);
    EXPECT_EQ(opaqueShaded.a, 255) << "occlusion in alpha must not make opaque blocks see-through";
    const Rgba glassFull = colourWith({1, 1, 1, 1}, true);
    const Rgba glassOccluded = colourWith({1, 1, 1, 0.5f}, true);
    EXPECT_NEAR(glassOccluded.r * 2, glassFull.r, 3);
}

TEST_F(RenderMaterialTest, MaterialColourTintsAndUnknownTexturesDrawWhite) {
    Camera& camera = MakeCamera({0, 0, -5}, {0, 0, 0});
    MakeObject("Quad", FaceMesh(1.0f),
               {MakeMaterial("Unlit", {1, 0.5f, 0.25f, 1}, false, "no/such/picture.png")});
    const Rgba centre = PixelAt(RenderAndRead(camera), 32, 32);
    EXPECT_EQ(centre.r, 255);
    EXPECT_NEAR(centre.g, 128, 1);
    EXPECT_NEAR(centre.b, 64, 1);
}

TEST_F(RenderMaterialTest, CutOutTexelsOfOpaqueChunksLeaveHoles) {
    pictures["leaves"] = Picture(2, 1, {{0, 200, 0, 255}, {0, 200, 0, 0}});
    Camera& camera = MakeCamera({0, 0, -5}, {0, 0, 0});
    MakeObject("Back", FaceMesh(3.0f), {MakeMaterial("Unlit", {1, 0, 0, 1})}, {0, 0, 1});
    MakeObject("Leaves", FaceMesh(1.5f), {MakeMaterial("Chunk", Color(1.0f), false, "leaves")});
    const Image image = RenderAndRead(camera, "cutout");
    EXPECT_GT(PixelAt(image, 24, 32).g, 50);  // the solid texel
    EXPECT_EQ(PixelAt(image, 24, 32).r, 0);
    EXPECT_EQ(PixelAt(image, 40, 32).r, 255);  // through the hole: the red square behind
}

}  // namespace
}  // namespace engine::rendertest
