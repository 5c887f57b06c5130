// The chunk mesher over random creations of several chunks, last chunks cut short, the ground beneath:
// its faces one quad each (as the exports take them) against the plain reference mesher, the same
// vertices, attributes, index lists and bounds, bit for bit; and its displayed mesh against those faces,
// which its merged quads must hold with their tiles and occlusion (MergedCoverage).
#include <gtest/gtest.h>

#include <random>

#include "model/BlockChunk.h"
#include "model/support/CreationFixture.h"
#include "model/support/MergedCoverage.h"
#include "model/support/PlainChunkMesher.h"

namespace {

// Mostly empty, and among the filled cells every class of kind: opaque, the transparent ones, both liquids.
ColorCode RandomKind(std::mt19937& random, int fillPercent) {
    static constexpr ColorCode kKinds[] = {
        ColorCode::Stone, ColorCode::GrassBlock, ColorCode::OakLeaves, ColorCode::Glass,
        ColorCode::Ice,   ColorCode::Water,      ColorCode::Lava,      ColorCode::StainedGlassRed,
        ColorCode::Dirt,  ColorCode::Water,      ColorCode::GoldBlock, ColorCode::StainedGlassBlack,
    };
    if (static_cast<int>(random() % 100) >= fillPercent) return ColorCode::Clear;
    return kKinds[random() % std::size(kKinds)];
}

void ExpectSameAsPlain(const BlockChunk& chunk, const plain_mesher::Output& plain, const std::string& where) {
    const engine::Mesh& m = *chunk.faceMesh();
    ASSERT_EQ(m.vertices(), plain.vertices) << where;
    ASSERT_EQ(m.normals(), plain.normals) << where;
    ASSERT_EQ(m.uv(), plain.uv) << where;
    ASSERT_EQ(m.colors(), plain.colors) << where;
    std::vector<std::vector<uint32_t>> subMeshes;
    for (const auto* list : {&plain.opaque, &plain.transparent})
        if (!list->empty()) subMeshes.push_back(*list);
    ASSERT_EQ(m.subMeshCount(), static_cast<int>(subMeshes.size())) << where;
    for (size_t s = 0; s < subMeshes.size(); ++s)
        ASSERT_EQ(m.GetTriangles(static_cast<int>(s)), subMeshes[s]) << where;
    ASSERT_EQ(m.bounds().min, plain.bounds.min) << where;
    ASSERT_EQ(m.bounds().max, plain.bounds.max) << where;
}

void ExpectEveryChunkSameAsPlain(const BlockMatrix& matrix, const std::string& what) {
    plain_mesher::PlainChunkMesher reference;
    plain_mesher::Output plain;
    const int n = matrix.ChunkCountPerAxis();
    for (int cx = 0; cx < n; ++cx)
        for (int cy = 0; cy < n; ++cy)
            for (int cz = 0; cz < n; ++cz) {
                BlockChunk& chunk = *matrix.GetChunk(cx, cy, cz);
                chunk.RefreshFaceMesh();
                reference.Build(chunk, plain);
                const std::string where = what + " chunk " + std::to_string(cx) + "-" + std::to_string(cy) +
                                          "-" + std::to_string(cz);
                ExpectSameAsPlain(chunk, plain, where);
                if (::testing::Test::HasFatalFailure()) return;
                chunk.RefreshMesh();
                ASSERT_EQ(merged_coverage::Problem(chunk), "") << where;
            }
}

TEST(MeshingDifferentialTest, RandomCreationsMeshAsThePlainMesherDoes) {
    struct Case {
        int size, fillPercent;
        uint32_t seed;
        bool layered = false;  // the filled cells take their layer's kind: large faces to merge
    };
    // 21 and 37 leave a short last chunk on every axis; dense, sparse and half-full fills.
    const Case cases[] = {{21, 50, 1}, {37, 15, 2},       {37, 85, 3},      {16, 50, 4},
                          {40, 35, 5}, {40, 90, 6, true}, {24, 60, 7, true}};
    for (const Case& c : cases) {
        CreationFixture f(c.size);
        std::mt19937 random(c.seed);
        for (int x = 0; x < c.size; ++x)
            for (int y = 0; y < c.size; ++y)
                for (int z = 0; z < c.size; ++z) {
                    ColorCode kind = RandomKind(random, c.fillPercent);
                    if (c.layered && kind != ColorCode::Clear)
                        kind = y % 7 == 6   ? ColorCode::Water
                               : y % 5 == 4 ? ColorCode::Lava
                               : y % 3      ? ColorCode::Stone
                                            : ColorCode::Glass;
                    f.matrix->SetColorCode(x, y, z, kind);
                }
        // Cells of the ground's top layer removed here and there, so the seam below occludes unevenly.
        for (int i = 0; i < c.size * 3; ++i)
            f.ground->SetColorCode(static_cast<int>(random() % 64), f.ground->Size() - 1,
                                   static_cast<int>(random() % 64), ColorCode::Clear);
        const std::string what = "size " + std::to_string(c.size) + " seed " + std::to_string(c.seed);
        ExpectEveryChunkSameAsPlain(*f.matrix, what);
        if (HasFatalFailure()) return;
        // Rebuilt after edits, with the lists of the first build reused.
        for (int i = 0; i < c.size * c.size; ++i)
            f.matrix->SetColorCode(static_cast<int>(random() % c.size), static_cast<int>(random() % c.size),
                                   static_cast<int>(random() % c.size), RandomKind(random, 60));
        ExpectEveryChunkSameAsPlain(*f.matrix, what + " after edits");
        if (HasFatalFailure()) return;
    }
}

TEST(MeshingDifferentialTest, GroundMeshesAsThePlainMesherDoes) {
    CreationFixture f(24);
    std::mt19937 random(9);
    for (int x = 0; x < 24; ++x)
        for (int z = 0; z < 24; ++z) f.matrix->SetColorCode(x, 0, z, RandomKind(random, 50));
    ExpectEveryChunkSameAsPlain(*f.ground, "ground");
}

}  // namespace
