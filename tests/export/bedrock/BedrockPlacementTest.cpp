// The Bedrock export's arithmetic: where blocks land in the placement window, and how a subchunk record
// is parsed and merged.
#include <gtest/gtest.h>

#include "export/bedrock/LevelDBEditor.h"
#include "formats/Errors.h"

namespace {

// One case: a grid cell in a volume of edge `buildSize`, and where it must land. The window is
// split into subchunks of 16 cells per axis; a, b and c count them along x, y and z.
struct Placement {
    int buildSize;
    Vector3i grid;
    int a, b, c;     // window subchunk
    Vector3i local;  // inside it
};

class PlacementTest : public ::testing::TestWithParam<Placement> {};

TEST_P(PlacementTest, BlockLandsInItsWindowSubchunk) {
    const Placement& p = GetParam();
    const std::vector<PositionBlock> blocks{PositionBlock(ColorCode::Stone, p.grid)};
    const LevelDBEditor::Window window = LevelDBEditor::PlaceInWindow(blocks, p.buildSize);
    // Counting over the whole window first proves that the block was not also filed in another
    // subchunk.
    size_t filled = 0;
    for (const auto& list : window) filled += list.size();
    ASSERT_EQ(filled, 1u);
    const auto& list = window[LevelDBEditor::WindowIndex(p.a, p.b, p.c)];
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Position(), p.local);
    EXPECT_EQ(list[0].ColorCode(), ColorCode::Stone);
}

// The window position is (x - size / 2 + 63, y + 4, size - z); dividing by 16 gives the subchunk
// and the remainder the local cell. In the first case x is 0 - 8 + 63 = 55, which is subchunk 3,
// cell 7, and z is 16 - 0 = 16, which is subchunk 1, cell 0.
INSTANTIATE_TEST_SUITE_P(Window, PlacementTest,
                         ::testing::Values(
                             // Window position (55, 4, 16): world subchunk at chunk x -2, chunk z 8, index 4.
                             Placement{16, {0, 0, 0}, 3, 0, 1, {7, 4, 0}},
                             // (70, 19, 1): not in the lowest layer.
                             Placement{16, {15, 15, 15}, 4, 1, 0, {6, 3, 1}},
                             // The largest volume reaches the window's last cells on y and its first on z.
                             Placement{124, {123, 123, 0}, 7, 7, 7, {12, 15, 12}},
                             Placement{124, {0, 0, 123}, 0, 0, 0, {1, 4, 1}},
                             // An odd size: h = 2.
                             Placement{5, {4, 0, 2}, 4, 0, 0, {1, 4, 3}}));

// Two blocks in one cell must both survive placement in the caller's order, because
// ConvertChunkToLevelDB later lets the last one win. x is 1 - 8 + 63 = 56, y is 6 and z is 13,
// hence subchunk (3, 0, 0).
TEST(Placement, KeepsTheCallersBlocksAndTheirOrder) {
    const std::vector<PositionBlock> blocks{PositionBlock(ColorCode::Stone, 1, 2, 3),
                                            PositionBlock(ColorCode::Dirt, 1, 2, 3)};
    const std::vector<PositionBlock> before = blocks;
    const LevelDBEditor::Window window = LevelDBEditor::PlaceInWindow(blocks, 16);
    EXPECT_EQ(blocks, before);
    const auto& list = window[LevelDBEditor::WindowIndex(3, 0, 0)];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].ColorCode(), ColorCode::Stone);
    EXPECT_EQ(list[1].ColorCode(), ColorCode::Dirt);
}

// The offset of 4 on y leaves 128 - 4 = 124 cells of height. The block at the origin would fit at
// either size, so the size alone must cause the refusal.
TEST(Placement, RefusesAVolumeLargerThanTheWindow) {
    const std::vector<PositionBlock> blocks{PositionBlock(ColorCode::Stone, 0, 0, 0)};
    EXPECT_NO_THROW(LevelDBEditor::PlaceInWindow(blocks, 124));
    try {
        LevelDBEditor::PlaceInWindow(blocks, 125);
        FAIL() << "a 125-cell creation was placed";
    } catch (const formats::FormatError& error) {
        EXPECT_NE(std::string(error.what()).find("124"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("125"), std::string::npos) << error.what();
    }
}

// Each position leaves the window on one axis: y = 124 gives 128, and z = 17 gives 16 - 17 = -1.
// Integer division turns -1 / 16 into 0, so a check on the subchunk number alone would let such a
// block into the first subchunk.
TEST(Placement, RefusesBlocksOutsideTheWindow) {
    for (const Vector3i& p :
         {Vector3i(0, 124, 0), Vector3i(-62, 0, 0), Vector3i(0, 0, 17), Vector3i(0, -5, 0),
          // At the ends of the coordinates' range, where the window arithmetic would overflow.
          Vector3i(INT32_MAX, 0, 0), Vector3i(0, INT32_MAX, 0), Vector3i(0, 0, INT32_MIN),
          Vector3i(INT32_MIN, 0, 0)}) {
        const std::vector<PositionBlock> blocks{PositionBlock(ColorCode::Stone, p)};
        EXPECT_THROW(LevelDBEditor::PlaceInWindow(blocks, 16), formats::FormatError) << p.ToString();
    }
}

// Cells are ordered with y fastest, then z, then x: index = x * 256 + z * 16 + y. NibblesToByte
// takes the low nibble first, so (3, 10) packs to 0xA3, and ByteToNibble reads the low one for 0.
TEST(ChunkHelpers, IndexAndNibbles) {
    EXPECT_EQ(LevelDBEditor::BlockIndexToArrayIndex(0, 0, 0), 0);
    EXPECT_EQ(LevelDBEditor::BlockIndexToArrayIndex(0, 1, 0), 1);
    EXPECT_EQ(LevelDBEditor::BlockIndexToArrayIndex(0, 0, 1), 16);
    EXPECT_EQ(LevelDBEditor::BlockIndexToArrayIndex(1, 0, 0), 256);
    EXPECT_EQ(LevelDBEditor::BlockIndexToArrayIndex(15, 15, 15), 4095);
    EXPECT_EQ(LevelDBEditor::NibblesToByte(3, 10), 0xA3);
    EXPECT_EQ(LevelDBEditor::ByteToNibble(0xA3, 0), 3);
    EXPECT_EQ(LevelDBEditor::ByteToNibble(0xA3, 1), 10);
}

// Builds a raw record by its layout: one version byte, 4096 block ids, 2048 bytes with two data
// nibbles each, then light up to the end.
std::vector<uint8_t> RecordWith(uint8_t version, uint8_t id, uint8_t dataByte, uint8_t light) {
    std::vector<uint8_t> record(ChunkData::kRecordSize, 0);
    record[0] = version;
    std::fill(record.begin() + 1, record.begin() + 4097, id);
    std::fill(record.begin() + 4097, record.begin() + 6145, dataByte);
    std::fill(record.begin() + 6145, record.end(), light);
    return record;
}

// The ground flag is true here but must have no effect, since a stored record exists. The last id
// and the last data byte are checked to catch a shifted section boundary.
TEST(ConvertLevelDBToChunkData, CopiesARecordOfTheRightLength) {
    const ChunkData chunk = LevelDBEditor::ConvertLevelDBToChunkData(RecordWith(7, 236, 0x53, 9), true);
    EXPECT_EQ(chunk.version, 7);
    EXPECT_EQ(chunk.blockIDs[4095], 236);
    EXPECT_EQ(chunk.blockData[2047], 0x53);
    EXPECT_EQ(chunk.light[0], 9);
    EXPECT_EQ(chunk.ToRecord(), RecordWith(7, 236, 0x53, 9));
}

// One byte short or long is enough to discard the value. The result must equal a default
// ChunkData, so none of the ids of 1 may leak through.
TEST(ConvertLevelDBToChunkData, TreatsAnyOtherLengthAsMissing) {
    for (size_t size : {size_t{0}, size_t{1}, ChunkData::kRecordSize - 1, ChunkData::kRecordSize + 1}) {
        std::vector<uint8_t> value = RecordWith(4, 1, 0, 0);
        value.resize(size, 1);
        const ChunkData chunk = LevelDBEditor::ConvertLevelDBToChunkData(value, false);
        EXPECT_EQ(chunk.version, 4);
        EXPECT_EQ(chunk.ToRecord(), ChunkData().ToRecord()) << size;
    }
}

// The ground fills y 0 to 3, right below local y 4, where placement puts grid layer 0. Without the
// flag, a missing subchunk stays at its defaults.
TEST(ConvertLevelDBToChunkData, LaysGroundOnlyInTheLowestLayer) {
    EXPECT_EQ(LevelDBEditor::ConvertLevelDBToChunkData(std::nullopt, false).ToRecord(),
              ChunkData().ToRecord());
    const ChunkData ground = LevelDBEditor::ConvertLevelDBToChunkData(std::nullopt, true);
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z)
            for (int y = 0; y < 16; ++y) {
                const int expected = y < 3 ? 3 : y == 3 ? 2 : 0;
                ASSERT_EQ(ground.blockIDs[LevelDBEditor::BlockIndexToArrayIndex(x, y, z)], expected)
                    << x << " " << y << " " << z;
            }
    EXPECT_TRUE(
        std::all_of(ground.blockData.begin(), ground.blockData.end(), [](uint8_t b) { return b == 0; }));
}

TEST(ConvertChunkToLevelDB, WritesBlocksOverTheOldSubchunk) {
    LevelDBEditor editor;
    // Old: stone everywhere with data 5 (andesite) in every cell, some light.
    const ChunkData old = LevelDBEditor::ConvertLevelDBToChunkData(RecordWith(4, 1, 0x55, 15), false);
    const int purple = LevelDBEditor::BlockIndexToArrayIndex(1, 2, 3);  // odd index: high nibble
    const int blue = LevelDBEditor::BlockIndexToArrayIndex(4, 0, 6);    // even index: low nibble
    // The first two blocks share a cell, which puts the order rule to the test.
    const std::vector<PositionBlock> blocks{PositionBlock(ColorCode::Dirt, 1, 2, 3),
                                            PositionBlock(ColorCode::GlazedTerracottaPurple, 1, 2, 3),
                                            PositionBlock(ColorCode::ConcreteLightBlue, 4, 0, 6)};
    const std::vector<uint8_t> record = editor.ConvertChunkToLevelDB(blocks, old);
    ASSERT_EQ(record.size(), ChunkData::kRecordSize);
    const ChunkData merged = LevelDBEditor::ConvertLevelDBToChunkData(record, false);
    EXPECT_EQ(merged.version, 4);
    EXPECT_EQ(merged.blockIDs[purple], 219);  // the later block in the cell wins
    // The cell's index is 256 + 48 + 2 = 306, so its data is in byte 153, which it shares with
    // cell 307. Writing one nibble must leave the other's 5 alone.
    EXPECT_EQ(LevelDBEditor::ByteToNibble(merged.blockData[purple / 2], purple % 2), 0);
    EXPECT_EQ(LevelDBEditor::ByteToNibble(merged.blockData[purple / 2], 1 - purple % 2), 5);  // its neighbour
    EXPECT_EQ(merged.blockIDs[blue], 236);
    EXPECT_EQ(LevelDBEditor::ByteToNibble(merged.blockData[blue / 2], blue % 2), 3);
    EXPECT_EQ(LevelDBEditor::ByteToNibble(merged.blockData[blue / 2], 1 - blue % 2), 5);
    // None of these cells receives a block, so the old id and data must remain, at even and odd
    // indexes alike.
    for (int i : {0, 17, 4095}) {
        EXPECT_EQ(merged.blockIDs[i], 1);
        EXPECT_EQ(LevelDBEditor::ByteToNibble(merged.blockData[i / 2], i % 2), 5);
    }
    // The old light of 15 is not carried over: a merged record has its light cleared.
    EXPECT_TRUE(std::all_of(merged.light.begin(), merged.light.end(), [](uint8_t b) { return b == 0; }));
}

// Merging into a default subchunk must set one cell only, leaving 4096 - 1 = 4095 ids at 0.
TEST(ConvertChunkToLevelDB, KeepsEmptyCellsEmpty) {
    LevelDBEditor editor;
    const std::vector<PositionBlock> blocks{PositionBlock(ColorCode::OakLeaves, 0, 0, 0)};
    const ChunkData merged =
        LevelDBEditor::ConvertLevelDBToChunkData(editor.ConvertChunkToLevelDB(blocks, ChunkData()), false);
    EXPECT_EQ(merged.blockIDs[0], 18);
    EXPECT_EQ(std::count(merged.blockIDs.begin(), merged.blockIDs.end(), 0), 4095);
}

}  // namespace
