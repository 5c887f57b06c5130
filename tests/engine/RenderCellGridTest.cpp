// The "Chunk" shader on a surface of unit cells (engine/CellGrid.h): a rectangle of cells drawn as one quad
// with a cell grid gives the picture of the same cells drawn one quad each, with their tile placed by
// texture coordinates as CellGrid.h says the tile runs and their shade in the vertex colour; for every
// face direction, over an atlas whose texels all differ, so that a tile turned, mirrored or shifted shows.
#include <cstdlib>
#include <map>

#include "engine/CellGrid.h"
#include "engine/Log.h"
#include "engine/support/RenderTestSupport.h"

namespace engine::rendertest {
namespace {

constexpr int kTexels = 4, kColumns = 2, kRows = 2;

class RenderCellGridTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Every texel of the atlas its own colour.
        atlas = std::make_shared<Image>(kColumns * kTexels, kRows * kTexels);
        for (int y = 0; y < atlas->height; ++y)
            for (int x = 0; x < atlas->width; ++x) {
                uint8_t* p = atlas->Pixel(x, y);
                p[0] = static_cast<uint8_t>(30 + 28 * x), p[1] = static_cast<uint8_t>(30 + 28 * y);
                p[2] = static_cast<uint8_t>(((x + y) % 2) * 200 + 40), p[3] = 255;
            }
        renderer->SetTextureResolver([this](const std::string&) { return atlas; });
        renderer->settings.atlasColumns = kColumns;
        renderer->settings.atlasRows = kRows;
        light = &MakeLight({0.3f, -1.0f, 0.5f});
        light->shadows = false;
    }
    std::shared_ptr<Image> atlas;
    Light* light = nullptr;
};

// The in-plane axes along which a face's tile runs (CellGrid.h), u and v, for each face normal.
struct Direction {
    const char* name;
    Vector3 normal, u, v;
};
const Direction kDirections[] = {
    {"+x", {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},  {"-x", {-1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
    {"+y", {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},  {"-y", {0, -1, 0}, {-1, 0, 0}, {0, 0, -1}},
    {"+z", {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}}, {"-z", {0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
};

// The quad's corners clockwise as a viewer on the normal's side sees them (as the test cube's faces).
std::array<Vector3, 4> Corners(const Vector3& centre, const Vector3& n, float across, float down) {
    const Vector3 up = std::abs(n.y) > 0.5f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    const Vector3 right = glm::cross(n, up);
    return {centre - right * across + up * down, centre + right * across + up * down,
            centre + right * across - up * down, centre - right * across - up * down};
}

// Where the tile's texel (u, v in 0..1 of the tile) of tile (column, row) is in the mesh's texture
// coordinates: v = 0 is the tile's top edge, and meshes put texture v = 0 at the bottom of the picture.
Vector2 AtlasCoordinate(float u, float v, int column, int row) {
    return {(u + column) / kColumns, 1.0f - (v + row) / kRows};
}

TEST_F(RenderCellGridTest, ARectangleOfCellsDrawsAsItsCellsOneQuadEach) {
    const int column = 1, row = 1;  // the tile of the faces
    for (const Direction& d : kDirections) {
        // 3 x 2 cells beside the cell (4, 6, 8) in the plane across the normal, their faces on its side.
        const Vector3 cellOrigin(4, 6, 8);
        auto grid = std::make_shared<CellGrid>();
        grid->origin = {3, 5, 7};
        grid->size = {6, 6, 6};
        grid->shades.resize(6 * 6 * 6);
        for (size_t i = 0; i < grid->shades.size(); ++i)
            grid->shades[i] = static_cast<uint8_t>(170 + (i * 37) % 86);
        auto shadeOf = [&](const Vector3& cell) {
            const int x = static_cast<int>(cell.x) - 3, y = static_cast<int>(cell.y) - 5,
                      z = static_cast<int>(cell.z) - 7;
            return grid->shades[(static_cast<size_t>(z) * 6 + y) * 6 + x];
        };
        // The cells along u (3) and v (2), and the cell on the back side of each face.
        auto cellAt = [&](int i, int j) {
            return cellOrigin + d.u * static_cast<float>(i) + d.v * static_cast<float>(j) -
                   glm::min(d.u, Vector3(0.0f)) * 2.0f - glm::min(d.v, Vector3(0.0f)) * 1.0f;
        };

        // One quad per cell, its tile placed by its corners' texture coordinates.
        std::vector<Vector3> vertices, normals;
        std::vector<Vector2> uvs;
        std::vector<Color> colours;
        std::vector<uint32_t> indices;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 2; ++j) {
                const Vector3 cell = cellAt(i, j);
                const Vector3 centre = cell + Vector3(0.5f) + d.normal * 0.5f;
                const auto base = static_cast<uint32_t>(vertices.size());
                for (const Vector3& corner : Corners(centre, d.normal, 0.5f, 0.5f)) {
                    // The corner's place in its cell's tile, along the tile's u and v.
                    const Vector3 inCell = corner - cell;
                    const float u = glm::dot(inCell, d.u) + (glm::dot(d.u, Vector3(1)) < 0 ? 1.0f : 0.0f);
                    const float v = glm::dot(inCell, d.v) + (glm::dot(d.v, Vector3(1)) < 0 ? 1.0f : 0.0f);
                    vertices.push_back(corner);
                    normals.push_back(d.normal);
                    uvs.push_back(AtlasCoordinate(u, v, column, row));
                    const float shade = shadeOf(cell) / 255.0f;
                    colours.push_back({shade, shade, shade, 1.0f});
                }
                for (uint32_t k : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(base + k);
            }
        auto perCell = std::make_shared<Mesh>();
        perCell->SetVertices(vertices);
        perCell->SetNormals(normals);
        perCell->SetUVs(uvs);
        perCell->SetColors(colours);
        perCell->SetSubMeshCount(1);
        perCell->SetTriangles(indices, 0);

        // The same cells as one quad: the tile's corner on every vertex, the shades in the grid.
        const Vector3 middle = (cellAt(0, 0) + cellAt(2, 1)) * 0.5f + Vector3(0.5f) + d.normal * 0.5f;
        const bool uAcross =
            std::abs(glm::dot(d.u, glm::cross(d.normal, std::abs(d.normal.y) > 0.5f ? Vector3(0, 0, 1)
                                                                                    : Vector3(0, 1, 0)))) >
            0.5f;
        auto merged = std::make_shared<Mesh>();
        const auto corners = Corners(middle, d.normal, uAcross ? 1.5f : 1.0f, uAcross ? 1.0f : 1.5f);
        merged->SetVertices({corners.begin(), corners.end()});
        merged->SetNormals(std::vector<Vector3>(4, d.normal));
        merged->SetUVs(std::vector<Vector2>(4, AtlasCoordinate(0, 0, column, row)));
        merged->SetColors(std::vector<Color>(4, Color(1.0f)));
        merged->SetSubMeshCount(1);
        merged->SetTriangles({0, 1, 2, 2, 3, 0}, 0);

        Camera& camera = MakeCamera(middle + d.normal * 6.0f, middle, 96);
        GameObject& object =
            MakeObject("Cells", perCell, {MakeMaterial("Chunk", Color(1.0f), false, "atlas")});
        const Image expected = RenderAndRead(camera, std::string("cells_") + d.name);
        object.GetComponent<MeshFilter>()->mesh = merged;
        object.GetComponent<MeshRenderer>()->cellGrid = grid;
        object.GetComponent<MeshRenderer>()->cellGridSubMeshes = 1;
        const Image drawn = RenderAndRead(camera, std::string("merged_") + d.name);

        int covered = 0, apart = 0;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x) {
                const Rgba a = PixelAt(expected, x, y), b = PixelAt(drawn, x, y);
                covered += Brightness(a) != Brightness(PixelAt(expected, 0, 0));
                apart += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 2;
            }
        EXPECT_GT(covered, 1000) << d.name;
        EXPECT_LE(apart, 20) << d.name << ": the merged quad draws another picture";
        scene->Destroy(object);
        scene->Destroy(camera.gameObject());
        scene->ProcessDestroyed();
    }
}

TEST_F(RenderCellGridTest, AGridWithoutAShadeForEachCellIsDrawnAndSaidSo) {
    std::vector<std::string> warnings;
    const Log::Sink before = Log::SetSink([&](Log::Level level, std::string_view text) {
        if (level == Log::Level::Warning) warnings.emplace_back(text);
    });
    auto grid = std::make_shared<CellGrid>();
    grid->size = {2, 2, 2};
    grid->shades = {255, 255};  // not eight
    GameObject& quad =
        MakeObject("Quad", FaceMesh(1.0f), {MakeMaterial("Chunk", Color(1.0f), false, "atlas")});
    quad.GetComponent<MeshRenderer>()->cellGrid = grid;
    quad.GetComponent<MeshRenderer>()->cellGridSubMeshes = 1;
    Camera& camera = MakeCamera({0, 0, -5}, {0, 0, 0});
    RenderAndRead(camera);
    RenderAndRead(camera);
    Log::SetSink(before);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("cell grid"), std::string::npos);
}

}  // namespace
}  // namespace engine::rendertest
