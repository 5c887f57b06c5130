// Frame time of the renderer at 1280x720 on whatever GL the machine has (llvmpipe in CI): a field of
// chunk-like meshes with the block atlas, a shadowing light and 4x multisampling. The frame with one
// changed mesh is reported against a frame with no changes measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/backend/HeadlessContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace {

using namespace engine;

constexpr int kChunksPerSide = 8;  // 64 chunks of 16 x 16 columns
constexpr int kChunkCells = 16;

// A chunk-sized patch of terrain: columns of random height, top and side faces, with the vertex colours
// (shade and occlusion) and atlas coordinates a chunk mesh has.
std::shared_ptr<Mesh> ChunkLikeMesh(std::mt19937& random) {
    // The first four arrays run in parallel, one entry per vertex; only the indices have their own
    // length.
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colours;
    std::vector<uint32_t> indices;
    std::uniform_int_distribution<int> height(2, 6);
    std::uniform_real_distribution<float> shade(0.5f, 1.0f);
    int heights[kChunkCells][kChunkCells];
    // All heights are drawn before any face is built, because a column looks ahead to its
    // neighbours at x + 1 and z + 1.
    for (auto& row : heights)
        for (int& h : row) h = height(random);
    // Appends a quad with four vertices of its own, so neighbouring faces never share normals or
    // shades. The base is taken before the pushes: the second face starts at 4 and gets the
    // triangles 4, 5, 6 and 6, 7, 4. Corners must be passed in an order where (b - a) x (c - a)
    // points along n, as in all three calls below.
    auto face = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n, int kind) {
        const auto base = static_cast<uint32_t>(vertices.size());
        const Vector3 corners[4] = {a, b, c, d};
        const Vector2 tile[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            vertices.push_back(corners[i]);
            normals.push_back(n);
            // One tile is 1/8 of the atlas wide and 1/128 high, 16 x 16 pixels of the 128 x 2048
            // image. Rows count down from v = 1, so kind 1 covers v from 1 - 1/128 to 1 - 2/128.
            uvs.push_back({(tile[i].x + 0) * 0.125f, 1.0f - (tile[i].y + kind) / 128.0f});
            const float s = shade(random);
            colours.push_back({s, s, s, s});
        }
        for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(base + i);
    };
    for (int x = 0; x < kChunkCells; ++x)
        for (int z = 0; z < kChunkCells; ++z) {
            const float h = static_cast<float>(heights[x][z]), fx = static_cast<float>(x),
                        fz = static_cast<float>(z);
            face({fx + 1, h, fz}, {fx, h, fz}, {fx, h, fz + 1}, {fx + 1, h, fz + 1}, {0, 1, 0}, 1);
            // Outside the patch the neighbour counts as height 0, so the border walls reach down
            // to the ground whatever the next chunk holds.
            const int east = x + 1 < kChunkCells ? heights[x + 1][z] : 0;
            const int north = z + 1 < kChunkCells ? heights[x][z + 1] : 0;
            // One face per unit of height above the neighbour: a column of 5 beside one of 3 gets
            // faces at y = 3 and 4, and one beside an equal or taller column gets none.
            for (int y = east; y < heights[x][z]; ++y)
                face({fx + 1, y + 1.0f, fz}, {fx + 1, y + 1.0f, fz + 1}, {fx + 1, float(y), fz + 1},
                     {fx + 1, float(y), fz}, {1, 0, 0}, 3);
            for (int y = north; y < heights[x][z]; ++y)
                face({fx + 1, y + 1.0f, fz + 1}, {fx, y + 1.0f, fz + 1}, {fx, float(y), fz + 1},
                     {fx + 1, float(y), fz + 1}, {0, 0, 1}, 3);
        }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uvs));
    mesh->SetColors(std::move(colours));
    mesh->SetSubMeshCount(1);
    mesh->SetTriangles(std::move(indices), 0);
    return mesh;
}

struct Field {
    // Declared first, so it is constructed before the renderer and scene and destroyed after them.
    backend::HeadlessContext context;
    Renderer renderer;
    Scene scene{"Bench"};
    Camera* camera = nullptr;
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::shared_ptr<Image> atlas = std::make_shared<Image>(128, 2048);

    Field() {
        Screen::SetSize(1280, 720);
        std::mt19937 random(1);
        // The noise uses the same generator as the terrain, so another atlas size would also
        // change every mesh built afterwards.
        for (size_t i = 0; i < atlas->rgba.size(); ++i) atlas->rgba[i] = static_cast<uint8_t>(random());
        // Every texture name resolves to the one atlas. The lambda holds `this`, so the Field must
        // stay at its address.
        renderer.SetTextureResolver([this](const std::string&) { return atlas; });
        auto material = std::make_shared<Material>();
        material->shader = "Chunk";
        material->texture = "atlas";
        // Scales the 128 cells of a side to 2 units, 1/64 each: chunks lie 0.25 apart, from -1 to
        // 0.75, and the field ends at 1.
        const float scale = 2.0f / (kChunksPerSide * kChunkCells);
        for (int cx = 0; cx < kChunksPerSide; ++cx)
            for (int cz = 0; cz < kChunksPerSide; ++cz) {
                GameObject& chunk = scene.CreateGameObject("Chunk");
                chunk.transform().localPosition =
                    Vector3(-1 + cx * kChunkCells * scale, -0.5f, -1 + cz * kChunkCells * scale);
                chunk.transform().localScale = Vector3(scale);
                meshes.push_back(ChunkLikeMesh(random));
                chunk.AddComponent<MeshFilter>().mesh = meshes.back();
                chunk.AddComponent<MeshRenderer>().materials = {material};
            }
        GameObject& light = scene.CreateGameObject("Light");
        light.transform().SetRotation(Euler(50, 210, 0));
        light.AddComponent<Light>();
        GameObject& eye = scene.CreateGameObject("Camera");
        eye.transform().localPosition = {-1.8f, 1.6f, -2.6f};
        eye.transform().LookAt({0, -0.3f, 0});
        camera = &eye.AddComponent<Camera>();
        camera->fieldOfView = 45;
        camera->targetTexture = std::make_shared<RenderTexture>(1280, 720, 24, 4);
        Frame();  // uploads everything once
    }
    void Frame() {
        camera->Render();
        renderer.Finish();
    }
    // A rebuilt chunk: new contents, a new version.
    void ChangeOneMesh(int frame) {
        // Walks through the meshes in turn and wraps: frame 64 changes mesh 0 again.
        Mesh& mesh = *meshes[static_cast<size_t>(frame) % meshes.size()];
        std::vector<Color> colours = mesh.colors();
        // The new value always differs from the old one, also on later visits: 0.7 becomes 1.0,
        // then 0.9, then 1.0.
        colours[0].x = colours[0].x == 1.0f ? 0.9f : 1.0f;
        mesh.SetColors(std::move(colours));
    }
};

// Built on the first call, which both benchmarks make before their loop, so setup and the first
// upload stay out of the timings.
Field& TheField() {
    static Field field;
    return field;
}

void BM_FrameWithNoChanges(benchmark::State& state) {
    Field& field = TheField();
    // The counter keeps running across benchmarks, so only the difference belongs to this one.
    const auto uploadsBefore = field.renderer.stats().meshUploads;
    for (auto _ : state) field.Frame();
    state.counters["mesh_uploads_per_frame"] =
        static_cast<double>(field.renderer.stats().meshUploads - uploadsBefore) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithNoChanges)->Unit(benchmark::kMillisecond);

// Each iteration times a frame with no changes and a frame after one chunk changed; the iteration time
// is the changed frame, and `ratio` is changed over unchanged across the run.
void BM_FrameWithOneChangedMesh(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Field& field = TheField();
    double unchanged = 0, changed = 0;
    int frame = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        field.Frame();
        const auto t1 = Clock::now();
        // Runs after t1, so copying and setting the colours counts towards the changed frame.
        field.ChangeOneMesh(frame++);
        field.Frame();
        const auto t2 = Clock::now();
        const double changedSeconds = std::chrono::duration<double>(t2 - t1).count();
        unchanged += std::chrono::duration<double>(t1 - t0).count();
        changed += changedSeconds;
        state.SetIterationTime(changedSeconds);
    }
    state.counters["ratio_vs_unchanged_frame"] = unchanged > 0 ? changed / unchanged : 0;
}
// Manual time makes the library use the value from SetIterationTime; otherwise the unchanged frame
// would be counted too.
BENCHMARK(BM_FrameWithOneChangedMesh)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
