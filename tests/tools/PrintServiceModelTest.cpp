// The stand-in print service's own reading of uploads: what it measures of an STL, what it refuses, and
// its thumbnail.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "PrintService.h"
#include "StlModel.h"
#include "Thumbnail.h"
#include "tools/support/PngDecoding.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// A binary STL of the facets, normals zero.
std::vector<uint8_t> Binary(const std::vector<printservice::Triangle>& triangles) {
    // A zero header cannot be mistaken for the "solid" that opens an ASCII file. Four facets give
    // 80 + 4 + 4 * 50 = 284 bytes.
    std::vector<uint8_t> stl(80, 0);
    const uint32_t count = static_cast<uint32_t>(triangles.size());
    // The count and the floats go in as they lie in memory, so this relies on a little-endian
    // host, the order STL uses.
    stl.insert(stl.end(), reinterpret_cast<const uint8_t*>(&count),
               reinterpret_cast<const uint8_t*>(&count) + 4);
    for (const auto& t : triangles) {
        stl.insert(stl.end(), 12, 0);
        // The three points must lie packed as nine 4-byte floats for these 36 bytes to be the
        // whole facet.
        stl.insert(stl.end(), reinterpret_cast<const uint8_t*>(t.data()),
                   reinterpret_cast<const uint8_t*>(t.data()) + 36);
        stl.insert(stl.end(), 2, 0);
    }
    return stl;
}

// The tetrahedron (0,0,0), (a,0,0), (0,a,0), (0,0,a), wound outwards.
std::vector<printservice::Triangle> Tetrahedron(float a) {
    const printservice::Point o{0, 0, 0}, x{a, 0, 0}, y{0, a, 0}, z{0, 0, a};
    // Each facet runs counter-clockwise seen from outside: for the first, (y - o) x (x - o) points
    // down -z. A volume summed with signs needs the same sense all round.
    return {{o, y, x}, {o, x, z}, {o, z, y}, {x, y, z}};
}

TEST(PrintServiceModel, MeasuresTheBoundingBoxVolumeAreaAndFacets) {
    const auto model = printservice::ReadStl(Binary(Tetrahedron(30)));
    const auto m = printservice::Measure(model);
    EXPECT_DOUBLE_EQ(m.width, 30);
    EXPECT_DOUBLE_EQ(m.depth, 30);
    EXPECT_DOUBLE_EQ(m.height, 30);
    // A corner cut from the cube, a sixth of its 27000: 4500.
    EXPECT_NEAR(m.volume, 30.0 * 30 * 30 / 6, 1e-6);
    // Three right triangles of 450 each plus the slanted equilateral one, about 779.4.
    EXPECT_NEAR(m.area, 3 * 30.0 * 30 / 2 + std::sqrt(3.0) / 2 * 30 * 30, 1e-6);
    EXPECT_EQ(m.faces, 4);
    EXPECT_EQ(m.shells, 1);

    auto two = Tetrahedron(10);
    // Each facet is copied before it is moved 50 along x. The first solid ends at x = 10, so the
    // two share no vertex and count as separate shells.
    for (auto t : Tetrahedron(10)) {
        for (auto& p : t) p[0] += 50;
        two.push_back(t);
    }
    EXPECT_EQ(printservice::Measure(printservice::ReadStl(Binary(two))).shells, 2);
}

TEST(PrintServiceModel, ReadsAsciiStlToo) {
    const std::string ascii =
        "solid t\n facet normal 0 0 0\n  outer loop\n   vertex 0 0 0\n   vertex 10 0 0\n   vertex 0 20 5\n"
        "  endloop\n endfacet\nendsolid t\n";
    // One open facet is enough to be read. Its depth and height differ, so swapped axes would
    // show.
    const auto m = printservice::Measure(printservice::ReadStl(Bytes(ascii)));
    EXPECT_EQ(m.faces, 1);
    EXPECT_DOUBLE_EQ(m.depth, 20);
    EXPECT_DOUBLE_EQ(m.height, 5);
}

TEST(PrintServiceModel, RefusesWhatIsNotAnStl) {
    auto truncated = Binary(Tetrahedron(10));
    // The count still promises four facets while the last record is one byte short.
    truncated.pop_back();
    auto notANumber = Tetrahedron(10);
    notANumber[0][0][0] = std::nanf("");
    const std::vector<std::vector<uint8_t>> refused = {
        Bytes("this is not a model"),
        {},
        truncated,
        Binary({}),
        Binary(notANumber),
        Bytes("solid x\n facet normal 0 0 0\n outer loop\n vertex 0 0 0\n endloop\nendsolid x"),
        Bytes("solid x\n facet normal 0 0 0\n outer loop\n vertex 0 0 zero\n"),
    };
    for (size_t i = 0; i < refused.size(); ++i)
        EXPECT_THROW(printservice::ReadStl(refused[i]), printservice::NotAnStl) << i;
}

TEST(PrintServiceModel, TheThumbnailIsAPngThatFollowsTheModelsShape) {
    const auto model = printservice::ReadStl(Binary(Tetrahedron(30)));
    const engine::Image picture = tools_test::DecodePng(printservice::RenderThumbnail(model, 128));
    // DecodePng reports failure as a 0 x 0 image, so the test must stop here before it reads
    // pixels.
    ASSERT_GT(picture.width, 0);
    EXPECT_LE(std::max(picture.width, picture.height), 143);  // the long side and its margin
    EXPECT_GE(std::max(picture.width, picture.height), 128);
    // The background is light; the model in the middle is drawn in its colour.
    const uint8_t* corner = picture.Pixel(0, 0);
    EXPECT_EQ(corner[0], 245);
    const uint8_t* middle = picture.Pixel(picture.width / 2, picture.height * 2 / 3);
    EXPECT_GT(middle[0], middle[2]);  // orange: more red than blue
}

TEST(PrintServiceModel, FaultsAreReadFromTheirOptionText) {
    EXPECT_EQ(printservice::ParseFault("upload=500"),
              std::pair(printservice::Step::Upload, printservice::Fault::ServerError));
    EXPECT_EQ(printservice::ParseFault("price=empty"),
              std::pair(printservice::Step::Price, printservice::Fault::Empty));
    // 500 is accepted after upload above, so in basket=500 it is the step that is refused.
    for (const char* bad : {"upload", "upload=", "basket=500", "status=slow"})
        EXPECT_THROW(printservice::ParseFault(bad), std::invalid_argument) << bad;
}

}  // namespace
