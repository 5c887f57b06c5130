// `cubeharbor export stl|obj` of a creation folder writes the block chunks and the freeform tubes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "storage/Database.h"
#include "support/BuildTree.h"
#include "support/Files.h"
#include "support/Run.h"
#include "support/TempFolder.h"

namespace {

using test_support::TempFolder;

// The facet count a binary STL declares after its 80-byte header.
uint32_t StlFacets(const std::filesystem::path& file) {
    // The whole file is read at once, so the count can be taken straight from its fixed place and
    // no facet has to be parsed.
    const std::vector<uint8_t> bytes = test_support::ReadBytes(file);
    // 80 header bytes and the 4 of the count make 84, the least a binary STL can have.
    EXPECT_GE(bytes.size(), 84u);
    uint32_t count = 0;
    std::memcpy(&count, bytes.data() + 80, 4);
    return count;
}

// Saves one stone block and the given tubes into the folder, then exports that folder with the
// built program. The folder stays the caller's, so a test can export the same creation again in
// another format.
uint32_t ExportedFacets(const TempFolder& folder, const std::vector<Database::FreeformShape>& tubes) {
    const std::vector<PositionBlock> blocks = {{ColorCode::Stone, 3, 0, 3}};
    Database::SaveBrixmoldFileToAbsolutePath(folder.Path().string(), blocks, Vector3i(16, 16, 16), tubes);
    const std::filesystem::path out = folder / "out.stl";
    const auto run = test_support::RunProgram({test_support::CubeharborExecutable().string(), "export", "stl",
                                               folder.Path().string(), "-o", out.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return StlFacets(out);
}

TEST(MeshExportCommand, TubesAreExportedWithTheBlocks) {
    TempFolder blocksOnly, withTube;
    const uint32_t blockFacets = ExportedFacets(blocksOnly, {});
    // Six faces of two triangles each: 6 x 2 = 12, with no neighbour to hide a face.
    EXPECT_EQ(blockFacets, 12u);  // one cube
    Database::FreeformShape tube;
    tube.colorCode = ColorCode::ConcreteBlue;
    tube.shape = PolylineShape::Square;
    tube.polylinePoints = {
        {{0.0f, 0.2f, 0.0f}, 0.05f}, {{0.3f, 0.2f, 0.0f}, 0.05f}, {{0.3f, 0.5f, 0.2f}, 0.05f}};
    const uint32_t facets = ExportedFacets(withTube, {tube});
    // Only "more than 12" is asked, so the test doesn't depend on how finely a tube is cut into
    // triangles.
    EXPECT_GT(facets, blockFacets);

    // OBJ colours the tube by its kind: its vertices carry the kind's export colour, not white.
    const std::filesystem::path obj = withTube / "out.obj";
    const auto run = test_support::RunProgram({test_support::CubeharborExecutable().string(), "export", "obj",
                                               withTube.Path().string(), "-o", obj.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string text = test_support::ReadText(obj);
    size_t blueish = 0;
    // The space after the v keeps "vn" and "vt" lines out, and at + 3 steps over the newline, the
    // v and that space.
    for (size_t at = text.find("\nv "); at != std::string::npos; at = text.find("\nv ", at + 1)) {
        float x, y, z, r, g, b;
        // Six numbers are read only from a vertex that carries a colour. White fails the second
        // test, since 1 > 1 + 0.2 is false, and so does any grey.
        if (std::sscanf(text.c_str() + at + 3, "%f %f %f %f %f %f", &x, &y, &z, &r, &g, &b) == 6 &&
            b > r + 0.2f)
            ++blueish;
    }
    EXPECT_GT(blueish, 0u);
}

}  // namespace
