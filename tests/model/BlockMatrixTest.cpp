/*
 * Checks how a block matrix divides its cells into chunks, which chunks an edit flags for
 * rebuilding, and how the creation and the ground beneath it read each other's cells. Apart from
 * the layout cases, the tests work on the object tree that CreationFixture builds, with the
 * ground's top layer directly under the creation's bottom one. Edits raise a chunk's modified flag
 * and a rebuild lowers it, so tests about flags call Settle between preparing cells and making the
 * edit they judge. Tests about deferred work call Frame, since rebuilding and resizing the ground
 * happen when the scene runs a frame.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "model/BlockChunk.h"
#include "model/support/CreationFixture.h"

namespace {

// One matrix size with the layout it must give. For size 40 that is 3 chunks per axis of 16, 16
// and 8 cells, so lastExtent is 8.
struct ChunkLayoutCase {
    int size;
    int perAxis;
    int lastExtent;
};

class ChunkLayout : public ::testing::TestWithParam<ChunkLayoutCase> {};

TEST_P(ChunkLayout, SplitsIntoChunksOfAtMostSixteen) {
    const auto c = GetParam();
    engine::Scene scene;
    auto& matrix = scene.CreateGameObject("Blocks").AddComponent<BlockMatrix>();
    matrix.SetSize(c.size);
    EXPECT_EQ(matrix.ChunkCountPerAxis(), c.perAxis);
    // The whole matrix spans 2 units whatever its size, so a cell's edge is 2 / size.
    EXPECT_EQ(matrix.transform().localScale.x, 2.0f / c.size);
    // The chunk at the far corner is cut short on all three axes at once, so one lookup checks the
    // remainder on each.
    const BlockChunk* last = matrix.GetChunk(c.perAxis - 1, c.perAxis - 1, c.perAxis - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Size, Vector3i(c.lastExtent, c.lastExtent, c.lastExtent));
    EXPECT_EQ(last->Origin, Vector3i::one() * (16 * (c.perAxis - 1)));
    EXPECT_EQ(last->gameObject().name, "Block chunk " + std::to_string(c.perAxis - 1) + "-" +
                                           std::to_string(c.perAxis - 1) + "-" +
                                           std::to_string(c.perAxis - 1));
    EXPECT_EQ(matrix.GetChunk(c.perAxis, 0, 0), nullptr);
}

// 16 and 32 are exact multiples and must not gain an empty extra chunk; 17 spills a single cell
// into a second one.
INSTANTIATE_TEST_SUITE_P(Sizes, ChunkLayout,
                         ::testing::Values(ChunkLayoutCase{10, 1, 10}, ChunkLayoutCase{16, 1, 16},
                                           ChunkLayoutCase{17, 2, 1}, ChunkLayoutCase{32, 2, 16},
                                           ChunkLayoutCase{40, 3, 8}));

TEST(BlockMatrix, ReadsOutsideAreClearAndWritesOutsideIgnored) {
    CreationFixture f(10);
    // With size 10 the valid indices are 0 to 9, so 10 is the first one outside even though a full
    // chunk could hold it.
    f.matrix->SetColorCode(10, 0, 0, ColorCode::Stone);
    f.matrix->SetColorCode(-1, 0, 0, ColorCode::Stone);
    EXPECT_EQ(f.matrix->GetColorCode(10, 0, 0), ColorCode::Clear);
    f.matrix->SetColorCode(9, 9, 9, ColorCode::Lava);
    EXPECT_EQ(f.matrix->GetColorCode(Vector3i(9, 9, 9)), ColorCode::Lava);
    EXPECT_TRUE(f.matrix->GetActive(9, 9, 9));
}

TEST(BlockMatrix, SettingTheSameCodeMarksNothing) {
    CreationFixture f(16);
    f.matrix->SetColorCode(3, 3, 3, ColorCode::Stone);
    // The first write marks the chunk, so the flag has to be lowered before the repeated write can
    // show anything.
    f.Settle();
    f.matrix->SetColorCode(3, 3, 3, ColorCode::Stone);
    EXPECT_FALSE(f.matrix->GetChunk(0, 0, 0)->modified);
    f.matrix->SetColorCode(4, 3, 3, ColorCode::Clear);  // empty stays empty
    EXPECT_FALSE(f.matrix->GetChunk(0, 0, 0)->modified);
}

// Which chunks an edit at a chunk border marks, depending on whether the cell across it is filled.
TEST(BlockMatrix, BorderEditsMarkTheNeighbourOnlyWhenItsCellIsFilled) {
    struct Case {
        Vector3i edit, across;
        bool fillAcross;
        std::set<std::tuple<int, int, int>> marked;
    };
    const Case cases[] = {
        {{15, 5, 5}, {16, 5, 5}, true, {{0, 0, 0}, {1, 0, 0}}},
        {{15, 5, 5}, {16, 5, 5}, false, {{0, 0, 0}}},
        {{16, 5, 5}, {15, 5, 5}, true, {{1, 0, 0}, {0, 0, 0}}},
        {{5, 15, 5}, {5, 16, 5}, true, {{0, 0, 0}, {0, 1, 0}}},
        {{5, 5, 16}, {5, 5, 15}, true, {{0, 0, 1}, {0, 0, 0}}},
        // Diagonal neighbours in other chunks are not marked.
        {{15, 15, 5}, {16, 16, 5}, true, {{0, 0, 0}}},
    };
    for (const Case& c : cases) {
        CreationFixture f(32);
        // Filled before Settle, because this write marks chunks itself and would otherwise be
        // counted with the edit's.
        if (c.fillAcross) f.matrix->SetColorCode(c.across, ColorCode::Stone);
        f.Settle();
        f.matrix->SetColorCode(c.edit, ColorCode::Bricks);
        std::set<std::tuple<int, int, int>> marked;
        for (int x = 0; x < 2; ++x)
            for (int y = 0; y < 2; ++y)
                for (int z = 0; z < 2; ++z)
                    if (f.matrix->GetChunk(x, y, z)->modified) marked.insert({x, y, z});
        EXPECT_EQ(marked, c.marked) << c.edit.ToString();
        EXPECT_FALSE(f.ground->GetChunk(0, 0, 0)->modified);
    }
}

TEST(BlockMatrix, BottomLayerEditsAlsoRefreshTheGroundBelow) {
    // At size 16 the creation is a single chunk, so chunk (0, 0, 0) stands for all of it.
    CreationFixture f(16);
    f.Settle();
    f.matrix->SetColorCode(3, 0, 3, ColorCode::Stone);
    EXPECT_TRUE(f.ground->GetChunk(0, 0, 0)->modified);
    // An edit in the ground's top layer does not reach the creation's chunks.
    f.matrix->SetColorCode(3, 1, 3, ColorCode::Stone);
    f.Settle();
    // Turns grass into dirt right under the stone at (3, 0, 3): a real change with a filled cell
    // above it, and still nothing is marked upward.
    f.ground->SetColorCode(3, 15, 3, ColorCode::Dirt);
    EXPECT_FALSE(f.matrix->GetChunk(0, 0, 0)->modified);
}

// The creation's row y = -1 is the ground's top row, y = 15 here, and the ground's y = 16 is the
// creation's y = 0. The last argument asks for that crossing; without it, or a row further out, or
// with x outside, the cell reads as clear.
TEST(BlockMatrix, LookupsContinueAcrossTheSeamOnlyOneRow) {
    CreationFixture f(16);
    EXPECT_EQ(f.matrix->GetColorCode(3, -1, 3, true), ColorCode::GrassBlock);
    EXPECT_EQ(f.matrix->GetColorCode(3, -1, 3, false), ColorCode::Clear);
    EXPECT_EQ(f.matrix->GetColorCode(3, -2, 3, true), ColorCode::Clear);
    EXPECT_EQ(f.matrix->GetColorCode(-1, -1, 3, true), ColorCode::Clear);
    f.matrix->SetColorCode(3, 0, 3, ColorCode::Stone);
    EXPECT_EQ(f.ground->GetColorCode(3, 16, 3, true), ColorCode::Stone);
    EXPECT_EQ(f.ground->GetColorCode(3, 16, 3, false), ColorCode::Clear);
    EXPECT_EQ(f.ground->GetColorCode(3, 17, 3, true), ColorCode::Clear);
}

TEST(BlockMatrix, WorldToLocalPosition) {
    CreationFixture f(10);
    EXPECT_EQ(f.matrix->WorldToLocalPosition({-1, -1, -1}), Vector3i(0, 0, 0));
    // Cells are 0.2 wide here: (0.999 + 1) / 0.2 = 9.995, which rounds down to 9. The far face at
    // 1 gives 10, which is not clamped, so callers need WithinBounds.
    EXPECT_EQ(f.matrix->WorldToLocalPosition({0.999f, 0.999f, 0.999f}), Vector3i(9, 9, 9));
    EXPECT_EQ(f.matrix->WorldToLocalPosition({1, 1, 1}), Vector3i(10, 10, 10));
    EXPECT_FALSE(f.matrix->WithinBounds(Vector3i(10, 10, 10)));
}

TEST(BlockMatrix, ClearDropsCellsAndRebuildsEmptyMeshesNextFrame) {
    CreationFixture f(32);
    f.matrix->SetColorCode(1, 1, 1, ColorCode::Stone);
    f.matrix->SetColorCode(20, 20, 20, ColorCode::Stone);
    // Builds the meshes and lowers the flags, so those seen after Clear come from Clear alone.
    f.Frame();
    EXPECT_GT(f.matrix->GetChunk(0, 0, 0)->mesh()->vertexCount(), 0);
    f.matrix->Clear();
    EXPECT_TRUE(f.matrix->GetChunk(0, 0, 0)->modified);
    EXPECT_TRUE(f.matrix->GetChunk(1, 1, 1)->modified);
    EXPECT_FALSE(f.matrix->GetChunk(1, 0, 0)->modified);  // never had storage
    f.Frame();
    EXPECT_EQ(f.matrix->GetColorCode(1, 1, 1), ColorCode::Clear);
    EXPECT_EQ(f.matrix->GetChunk(0, 0, 0)->mesh()->vertexCount(), 0);
    EXPECT_EQ(f.matrix->GetChunk(0, 0, 0)->mesh()->subMeshCount(), 0);
}

TEST(BlockMatrix, ShadesAreDrawnPerCellWithinRange) {
    CreationFixture f(16);
    f.matrix->SetColorCode(0, 0, 0, ColorCode::Stone);
    const BlockChunk& chunk = *f.matrix->GetChunk(0, 0, 0);
    std::set<float> seen;
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z) {
            const float s = chunk.ColorModifier(x, 0, z);
            EXPECT_GE(s, 0.9f);
            EXPECT_LE(s, 1.0f);
            seen.insert(s);
        }
    // 256 cells are sampled. More than 200 distinct values rules out one shade per row or chunk
    // while leaving room for chance repeats.
    EXPECT_GT(seen.size(), 200u);
}

TEST(Showcase, GroundFollowsTheBuildSize) {
    CreationFixture f(16);
    EXPECT_TRUE(f.ground->IsGround);
    EXPECT_EQ(f.ground->Size(), 16);
    EXPECT_EQ(f.ground->GetColorCode(0, 15, 0), ColorCode::GrassBlock);
    EXPECT_EQ(f.ground->GetColorCode(0, 14, 0), ColorCode::Clear);
    // The ground is not resized by this call; it catches up during the next frame.
    f.matrix->SetSize(32);
    f.Frame();
    EXPECT_EQ(f.ground->Size(), 32);
    for (int x : {0, 31})
        for (int z : {0, 31}) EXPECT_EQ(f.ground->GetColorCode(x, 31, z), ColorCode::GrassBlock);
    // The ground also spans 2 units, so starting at y = -3 puts its top at -1, where the creation
    // begins.
    EXPECT_EQ(f.ground->transform().localPosition, engine::Vector3(-1, -3, -1));
    // The old chunks went at the end of that frame.
    EXPECT_EQ(f.matrix->transform().childCount(), 8);
}

TEST(Showcase, RaycastHitsOnlyTheBase) {
    CreationFixture f(16);
    // The base is 1 high and centred at y = -1.5, so its top is at -1. It reaches 1.2 to either
    // side, which the second ray at x = 5 misses.
    const auto hit = f.showcase->Raycast(engine::Ray({0, 5, 0}, {0, -1, 0}));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, -1.0f, 1e-5f);
    EXPECT_FALSE(f.showcase->Raycast(engine::Ray({5, 5, 0}, {0, -1, 0})));
}

}  // namespace
