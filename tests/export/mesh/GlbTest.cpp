// The GLB judged by Khronos's glTF validator (no errors, no warnings) and read back by
// @gltf-transform/core: the same triangles and bounds as the plain STL of the same creation (the STL's
// millimetres being the GLB's metres / 1000), the atlas embedded and sampled nearest.
#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>

#include "export/support/ExportRuns.h"
#include "support/BuildTree.h"
#include "support/Files.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace ExporterImporter::test;

// The GLB's JSON chunk.
nlohmann::json GltfJson(const fs::path& glb) {
    const std::vector<uint8_t> bytes = test_support::ReadBytes(glb);
    uint32_t length = 0;
    // A GLB starts with a 12-byte header, followed by the first chunk's length at byte 12 and its
    // type at byte 16; the JSON text begins at byte 20. The length is stored little-endian and
    // copied as it is, so the host must be little-endian as well.
    std::memcpy(&length, bytes.data() + 12, 4);
    return nlohmann::json::parse(bytes.begin() + 20, bytes.begin() + 20 + length);
}

// Holds one judge report against the STL of the same creation: first no errors or warnings, then
// equal triangle counts, then equal bounds.
void ExpectSameAsStl(const nlohmann::json& report, const fs::path& stl) {
    const StlFacts facts = ReadStlFacts(stl);
    EXPECT_EQ(report["errors"], 0) << report["messages"].dump();
    EXPECT_EQ(report["warnings"], 0) << report["messages"].dump();
    EXPECT_EQ(report["triangles"].get<size_t>(), facts.facetsWithNormal);
    // Without facets there are no bounds to compare, as with the empty creation.
    if (facts.facetsWithNormal == 0) return;
    for (int axis = 0; axis < 3; ++axis) {
        // The tolerance applies after scaling, so it is a thousandth of a millimetre.
        EXPECT_NEAR(report["min"][axis].get<double>() * 1000, facts.minimum[axis], 1e-3) << axis;
        EXPECT_NEAR(report["max"][axis].get<double>() * 1000, facts.maximum[axis], 1e-3) << axis;
    }
}

TEST(Glb, EveryFeaturedCreationValidates) {
    test_support::TempFolder out;
    std::vector<fs::path> glbs, stls;
    for (const auto& entry : fs::directory_iterator(test_support::BuiltAssetFolder() / "FeaturedModels")) {
        // Entries without this data file are not creations to export and are passed over.
        if (!fs::exists(entry.path() / "Data.brixmold")) continue;
        const std::string name = entry.path().filename().string();
        glbs.push_back(out / (name + ".glb"));
        stls.push_back(out / (name + ".stl"));
        // Both lists grow together, so the same index means the same creation whatever order the
        // directory is read in.
        ExportWithCommandLine("glb", entry.path(), glbs.back());
        ExportWithCommandLine("stl", entry.path(), stls.back());
    }
    // The exact count keeps the test from passing on a missing or partly built asset folder; it
    // changes when a featured creation is added or removed.
    ASSERT_EQ(glbs.size(), 17u);
    const std::vector<nlohmann::json> reports = GltfJudge(glbs);
    for (size_t i = 0; i < glbs.size(); ++i) {
        SCOPED_TRACE(glbs[i].filename().string());
        ExpectSameAsStl(reports[i], stls[i]);
    }
}

TEST(Glb, SmallCreationsValidate) {
    struct Case {
        const char* name;
        std::vector<PositionBlock> blocks;
        std::vector<Database::FreeformShape> tubes;
    };
    Database::FreeformShape tube;
    tube.colorCode = ColorCode::ConcreteLime;
    tube.shape = PolylineShape::Star;
    tube.polylinePoints = {{{-0.5f, 0.1f, 0.0f}, 0.1f}, {{0.5f, 0.2f, 0.1f}, 0.1f}};
    // The order matters: the checks after the loop pick index 0, the empty creation, and index 3,
    // which has stone, glass and a tube together.
    const Case cases[] = {
        {"empty", {}, {}},
        {"glass only", {{ColorCode::Glass, 1, 0, 1}, {ColorCode::Water, 2, 0, 1}}, {}},
        {"one tube", {}, {tube}},
        {"stone and glass", {{ColorCode::Stone, 1, 0, 1}, {ColorCode::Glass, 2, 0, 1}}, {tube}},
    };
    test_support::TempFolder out;
    std::vector<fs::path> glbs, stls;
    for (const Case& c : cases) {
        WriteCreation(out / c.name, c.blocks, 16, c.tubes);
        glbs.push_back(out / (std::string(c.name) + ".glb"));
        stls.push_back(out / (std::string(c.name) + ".stl"));
        ExportWithCommandLine("glb", out / c.name, glbs.back());
        ExportWithCommandLine("stl", out / c.name, stls.back());
    }
    const std::vector<nlohmann::json> reports = GltfJudge(glbs);
    for (size_t i = 0; i < glbs.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ExpectSameAsStl(reports[i], stls[i]);
    }
    // Blocks bring the atlas, drawn nearest so that their pixels stay crisp; transparent kinds blend.
    const nlohmann::json gltf = GltfJson(glbs[3]);
    EXPECT_EQ(gltf["asset"]["version"], "2.0");
    EXPECT_EQ(gltf["images"][0]["mimeType"], "image/png");
    // 9728 is the glTF code for nearest filtering.
    EXPECT_EQ(gltf["samplers"][0]["magFilter"], 9728);
    EXPECT_EQ(gltf["samplers"][0]["minFilter"], 9728);
    EXPECT_EQ(reports[3]["textures"][0]["size"], nlohmann::json::array({128, 2048}));
    const nlohmann::json& primitives = gltf["meshes"][0]["primitives"];
    // Stone, glass and the tube each give one primitive, in that order. The first has texture
    // coordinates and colours, the second uses a blending material, and the third has colours but
    // no texture coordinates because tubes do not use the atlas.
    ASSERT_EQ(primitives.size(), 3u);
    EXPECT_TRUE(primitives[0]["attributes"].contains("TEXCOORD_0"));
    EXPECT_TRUE(primitives[0]["attributes"].contains("COLOR_0"));
    EXPECT_EQ(gltf["materials"][primitives[1]["material"].get<int>()]["alphaMode"], "BLEND");
    EXPECT_TRUE(primitives[2]["attributes"].contains("COLOR_0"));
    EXPECT_FALSE(primitives[2]["attributes"].contains("TEXCOORD_0"));
    // A creation without blocks must not carry the atlas along.
    EXPECT_FALSE(GltfJson(glbs[0]).contains("images"));
}

}  // namespace
