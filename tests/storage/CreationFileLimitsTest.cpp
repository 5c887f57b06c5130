// The creation file's limits agree with the editor's: a full cube of the largest build size is saved and
// read back; more blocks than that are refused before anything is sized by them; and a small file that
// inflates to far more than it holds is refused as soon as its bytes show it, without inflating it all.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "formats/Compression.h"
#include "formats/Errors.h"
#include "formats/nbt/Encoder.h"
#include "storage/CreationFile.h"
#include "storage/Database.h"
#include "support/storage/StorageTestSupport.h"

namespace {

using namespace storage::test;
namespace nbt = formats::nbt;
using nbt::TagType;

ColorCode KindAt(int x, int y, int z) {
    return static_cast<ColorCode>(1 + (x * 7 + y * 3 + z) % (kColorCodeCount - 1));
}

TEST(CreationFileLimits, FullCubeOfTheLargestBuildSizeIsSavedAndReadBack) {
    constexpr int n = storage::kMaxCreationBuildSize;
    std::vector<PositionBlock> blocks;
    blocks.reserve(storage::kMaxCreationBlocks);
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            for (int z = 0; z < n; ++z) blocks.emplace_back(KindAt(x, y, z), x, y, z);
    TempFolder folder;
    Database::SaveBrixmoldFileToAbsolutePath(folder.Path().string(), blocks, Vector3i(n, n, n), {});
    const std::optional<Database::CreationContent> read =
        Database::LoadBrixmoldFileFromAbsolutePath(folder.Path().string());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size, Vector3i(n, n, n));
    EXPECT_TRUE(read->activeBlocks == blocks);
}

// The root's "blocks" list with this count, followed by `tail`.
std::vector<uint8_t> BlocksListOf(int32_t count, std::span<const uint8_t> tail) {
    std::vector<uint8_t> bytes;
    nbt::Encoder e(bytes, nbt::kJavaEdition);
    e.BeginNamed(TagType::Compound, "");
    e.BeginNamed(TagType::List, "blocks");
    e.BeginList(TagType::Compound, static_cast<size_t>(count));
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

TEST(CreationFileLimits, MoreBlocksThanTheLargestCreationAreRefused) {
    const auto claim = static_cast<int32_t>(storage::kMaxCreationBlocks + 1);
    const std::vector<uint8_t> padding(size_t{64} << 20, 0);
    try {
        storage::DecodeCreationFile(formats::FastGzipCompress(BlocksListOf(claim, padding)));
        FAIL() << "accepted";
    } catch (const formats::FormatError& error) {
        EXPECT_NE(std::string(error.what()).find("more than the 16777216 of the largest build volume"),
                  std::string::npos)
            << error.what();
    }
}

size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

// 128 MiB of zeros after a list header: the first zero ends the first block entry too early. Decoded in a
// child process, whose peak resident size tells what the refusal cost.
TEST(CreationFileLimits, SmallFileThatInflatesHugelyIsRefusedWithoutInflatingIt) {
    std::vector<uint8_t> bomb;
    {
        const std::vector<uint8_t> zeros(size_t{128} << 20, 0);
        bomb = formats::FastGzipCompress(BlocksListOf(1000000, zeros), 6);
    }
    ASSERT_LT(bomb.size(), size_t{2} << 20);
    const size_t before = ResidentBytes();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            storage::DecodeCreationFile(bomb);
        } catch (const formats::FormatError&) {
            ::_exit(0);
        }
        ::_exit(1);
    }
    int status = 0;
    rusage usage{};
    ASSERT_EQ(::wait4(child, &status, 0, &usage), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the file was accepted";
    const size_t peak = static_cast<size_t>(usage.ru_maxrss) * 1024;
    EXPECT_LT(peak, before + (size_t{48} << 20)) << "peak " << peak << " bytes, " << before << " before";
}

// A creation of these shapes, each of the same number of points.
Database::CreationContent WithShapes(size_t shapes, size_t pointsEach) {
    Database::CreationContent c;
    c.size = Vector3i(16, 16, 16);
    for (size_t i = 0; i < shapes; ++i) {
        Database::FreeformShape shape{ColorCode::Stone, PolylineShape::Hexagon, {}};
        for (size_t p = 0; p < pointsEach; ++p)
            shape.polylinePoints.push_back(
                {engine::Vector3(0.0f, 0.01f * static_cast<float>(p), 0.0f), 0.05f});
        c.shapes.push_back(std::move(shape));
    }
    return c;
}

// 160,000 one-point tubes fit in a kilobyte of package: what a creation can use bounds the shapes and
// their points, and a file within the bounds is read whole.
TEST(CreationFileLimits, MoreShapesOrPointsThanACreationCanUseAreRefused) {
    struct Case {
        size_t shapes, pointsEach;
        const char* refusal;  // nullptr: read
    };
    const Case cases[] = {
        {storage::kMaxCreationShapes, 1, nullptr},
        {storage::kMaxCreationShapes + 1, 1, "10001 freeform shapes, more than the 10000 a creation can use"},
        {160000, 1, "160000 freeform shapes"},
        {10, storage::kMaxCreationShapePoints / 10, nullptr},
        {10, storage::kMaxCreationShapePoints / 10 + 1, "more than the 100000 points a creation can use"},
        {1, storage::kMaxCreationShapePoints + 1, "more than the 100000 points"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shapes) + " x " + std::to_string(c.pointsEach));
        const Database::CreationContent content = WithShapes(c.shapes, c.pointsEach);
        const std::vector<uint8_t> file =
            storage::EncodeCreationFile(content.activeBlocks, content.size, content.shapes);
        if (!c.refusal) {
            EXPECT_EQ(storage::DecodeCreationFile(file).shapes.size(), c.shapes);
            continue;
        }
        try {
            storage::DecodeCreationFile(file);
            ADD_FAILURE() << "accepted";
        } catch (const formats::FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.refusal), std::string::npos) << error.what();
        }
    }
}

}  // namespace
