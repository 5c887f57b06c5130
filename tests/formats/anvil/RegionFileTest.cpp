// Region files written and read back (chunks at the region's corners, one filling many sectors), region
// and local coordinates of negative chunks, and the packing of palette indices in both of Java Edition's
// layouts against words worked out by hand.
#include <gtest/gtest.h>

#include "formats/Compression.h"
#include "formats/Errors.h"
#include "formats/RandomAccess.h"
#include "formats/anvil/PackedIndices.h"
#include "formats/anvil/RegionFile.h"

namespace formats::anvil {
namespace {

std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
    std::vector<uint8_t> bytes(size);
    uint32_t state = seed;
    for (uint8_t& byte : bytes) byte = static_cast<uint8_t>((state = state * 1103515245 + 12345) >> 16);
    return bytes;
}

TEST(RegionFile, ChunksComeBackFromTheirPlaces) {
    RegionWriter writer;
    const struct Chunk {
        int x, z;
        std::vector<uint8_t> nbt;
    } chunks[] = {{0, 0, Pattern(100, 1)},
                  {31, 0, Pattern(9000, 2)},
                  {0, 31, Pattern(5, 3)},
                  {31, 31, Pattern(300000, 4)}};  // the last spans many sectors
    for (const Chunk& c : chunks) writer.Put(c.x, c.z, c.nbt);
    const std::vector<uint8_t> file = writer.Encode(1234);
    EXPECT_EQ(file.size() % kSectorSize, 0u);
    const MemoryAccess access(file, "r.0.0.mca");
    const RegionReader reader(access);
    for (const Chunk& c : chunks) {
        ASSERT_TRUE(reader.HasChunk(c.x, c.z));
        EXPECT_EQ(reader.ReadChunk(c.x, c.z, 1 << 20), c.nbt);
    }
    EXPECT_FALSE(reader.HasChunk(5, 5));
    EXPECT_EQ(reader.ReadChunk(5, 5, 1 << 20), std::nullopt);
    EXPECT_THROW(reader.ReadChunk(0, 0, 50), FormatError) << "past the size asked for";
    EXPECT_THROW(writer.Put(32, 0, Pattern(1, 1)), FormatError);
    // A chunk that does not fit the 255 sectors one byte can count.
    EXPECT_THROW(writer.Put(1, 1, Pattern(2 << 20, 9)), FormatError);
}

TEST(RegionFile, AnEmptyFileHasNoChunks) {
    const std::vector<uint8_t> none;
    const MemoryAccess access(none, "r.0.0.mca");
    EXPECT_FALSE(RegionReader(access).HasChunk(0, 0));
}

TEST(RegionFile, NegativeChunksBelongToTheRegionBelow) {
    const struct Case {
        int chunk, region, local;
    } cases[] = {{0, 0, 0}, {31, 0, 31}, {32, 1, 0}, {-1, -1, 31}, {-32, -1, 0}, {-33, -2, 31}};
    for (const Case& c : cases) {
        EXPECT_EQ(RegionOf(c.chunk), c.region) << c.chunk;
        EXPECT_EQ(LocalOf(c.chunk), c.local) << c.chunk;
    }
    EXPECT_EQ(RegionFileName(-1, 2), "r.-1.2.mca");
}

TEST(PackedIndices, AlignedWordsLeaveTheirTopBitsUnused) {
    // 5 bits: twelve indices a word, the top four bits empty; the thirteenth starts the next word.
    std::vector<uint16_t> indices(13);
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint16_t>(i + 1);
    const std::vector<int64_t> words = PackIndices(indices, 5);
    ASSERT_EQ(words.size(), 2u);
    uint64_t expected = 0;
    for (int i = 0; i < 12; ++i) expected |= uint64_t(i + 1) << (5 * i);
    EXPECT_EQ(static_cast<uint64_t>(words[0]), expected);
    EXPECT_EQ(words[1], 13);
    std::vector<uint16_t> back(13);
    UnpackIndices(words, 5, Packing::Aligned, 14, back);
    EXPECT_EQ(back, indices);
}

TEST(PackedIndices, SpanningIndicesRunOnIntoTheNextWord) {
    // 5 bits before 1.16: the thirteenth index takes bits 60..63 of the first word and bit 0 of the next.
    std::vector<int64_t> words = {static_cast<int64_t>(uint64_t{0xF} << 60), 1};
    std::vector<uint16_t> indices(13);
    UnpackIndices(words, 5, Packing::Spanning, 32, indices);
    EXPECT_EQ(indices[12], 31);
    EXPECT_EQ(indices[0], 0);
    EXPECT_EQ(PackedWordCount(4096, 5, Packing::Spanning), 320u);
    EXPECT_EQ(PackedWordCount(4096, 5, Packing::Aligned), 342u);
    EXPECT_THROW(UnpackIndices(words, 5, Packing::Spanning, 31, indices), FormatError) << "index 31 of 31";
    std::vector<uint16_t> twelve(12);
    EXPECT_THROW(UnpackIndices(words, 5, Packing::Aligned, 32, twelve), FormatError)
        << "twelve take one word";
    EXPECT_EQ(BitsForPalette(1, 4), 4);
    EXPECT_EQ(BitsForPalette(17, 4), 5);
    EXPECT_EQ(BitsForPalette(2, 0), 1);
    EXPECT_EQ(BitsForPalette(1, 0), 0);
}

}  // namespace
}  // namespace formats::anvil
