// The 3MF package read as a 3MF reader reads it: the parts a package needs, the model in millimetres,
// one base material per block kind and every triangle naming existing vertices and a material.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <set>

#include "export/support/ExportRuns.h"
#include "support/BuildTree.h"
#include "support/Run.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace ExporterImporter::test;

// unzip reads entry names as patterns: "[" must be escaped.
std::string Part(const fs::path& package, const std::string& name) {
    // The name "[Content_Types].xml" becomes "\[Content_Types\].xml"; unescaped, the brackets
    // would stand for one character out of the set between them.
    std::string pattern;
    for (char c : name) pattern += c == '[' || c == ']' ? std::string("\\") + c : std::string(1, c);
    // With -p unzip writes only the entry's contents to standard output, so the output is the part
    // itself.
    const test_support::RunResult run = test_support::RunProgram({"unzip", "-p", package.string(), pattern});
    // An ASSERT cannot be used in a function that returns a value. After a failure here the caller
    // still gets the output, and its own ASSERT on parsing stops the test if that is no XML.
    EXPECT_EQ(run.exitCode, 0) << "unzip could not read " << name << ": " << run.err;
    return run.out;
}

TEST(ThreeMf, ModelHoldsColouredTrianglesInMillimetres) {
    test_support::TempFolder folder;
    std::vector<PositionBlock> blocks;
    // Cells 0 and 1 are Stone, 2 and 3 GoldBlock: two kinds side by side, so the list of materials
    // and the triangles' references to it both have something to tell apart.
    for (int x = 0; x < 4; ++x) blocks.push_back({x < 2 ? ColorCode::Stone : ColorCode::GoldBlock, x, 0, 0});
    WriteCreation(folder / "Bar", blocks, 8);
    ExportWithCommandLine("3mf", folder / "Bar", folder / "bar.3mf");

    pugi::xml_document types, relationships, model;
    // The parser copies the text, so the temporary string may go at the end of the statement. The
    // nodes used below belong to these documents, which must outlive them.
    ASSERT_TRUE(types.load_string(Part(folder / "bar.3mf", "[Content_Types].xml").c_str()));
    ASSERT_TRUE(relationships.load_string(Part(folder / "bar.3mf", "_rels/.rels").c_str()));
    ASSERT_TRUE(model.load_string(Part(folder / "bar.3mf", "3D/3dmodel.model").c_str()));
    EXPECT_TRUE(types.select_node("/Types/Default[@Extension='model']"));
    // The target starts with a slash because it is counted from the root of the package; the zip
    // entry of the same part has none.
    EXPECT_STREQ(relationships.select_node("/Relationships/Relationship").node().attribute("Target").value(),
                 "/3D/3dmodel.model");

    const pugi::xml_node root = model.child("model");
    EXPECT_STREQ(root.attribute("unit").value(), "millimeter");
    EXPECT_STREQ(root.attribute("xmlns").value(),
                 "http://schemas.microsoft.com/3dmanufacturing/core/2015/02");
    // The creation was written without a name, so the title is the fallback.
    EXPECT_STREQ(root.select_node("metadata[@name='Title']").node().text().get(), "New Creation");

    const pugi::xml_node materials = root.child("resources").child("basematerials");
    std::vector<std::string> names;
    for (pugi::xml_node base : materials.children("base")) {
        names.push_back(base.attribute("name").value());
        // Seven characters fit "#RRGGBB", a colour without alpha.
        EXPECT_EQ(std::string(base.attribute("displaycolor").value()).size(), 7u);
    }
    // The order counts: triangles name a material by its position in this list, so Stone is 0 and
    // GoldBlock 1.
    EXPECT_EQ(names, (std::vector<std::string>{"Stone", "GoldBlock"}));

    const pugi::xml_node object = root.child("resources").child("object");
    // The object's pid must name the material group for the triangles' indices to mean anything,
    // and the build item must name the object, since a reader prints only what the build lists.
    EXPECT_STREQ(object.attribute("pid").value(), materials.attribute("id").value());
    EXPECT_STREQ(root.child("build").child("item").attribute("objectid").value(),
                 object.attribute("id").value());
    const pugi::xml_node mesh = object.child("mesh");
    size_t vertices = 0;
    float top = -1e9f, bottom = 1e9f;
    for (pugi::xml_node v : mesh.child("vertices").children("vertex")) {
        ++vertices;
        top = std::max(top, v.attribute("z").as_float());
        bottom = std::min(bottom, v.attribute("z").as_float());
    }
    // The bar lies on the bed (z up), one cell of 100 / 8 mm high.
    EXPECT_FLOAT_EQ(bottom, 0.0f);
    EXPECT_FLOAT_EQ(top, 12.5f);
    std::set<unsigned> used;
    size_t triangles = 0;
    for (pugi::xml_node t : mesh.child("triangles").children("triangle")) {
        ++triangles;
        // Vertex indices start at 0, so the largest allowed is one less than the count, which the
        // loop above must have finished first.
        for (const char* corner : {"v1", "v2", "v3"}) EXPECT_LT(t.attribute(corner).as_uint(), vertices);
        used.insert(t.attribute("p1").as_uint());
    }
    // Both kinds are in use and no triangle points past the two materials.
    EXPECT_EQ(used, (std::set<unsigned>{0, 1}));
    // The slicer's own count equals the file's, so it neither dropped nor added facets on reading.
    EXPECT_EQ(static_cast<double>(triangles), PrusaSlicerInfo(folder / "bar.3mf").Number("number_of_facets"));
}

// An empty creation has no solid to print: the export says so and leaves no file.
TEST(ThreeMf, AnEmptyCreationIsRefused) {
    test_support::TempFolder folder;
    WriteCreation(folder / "Empty", {}, 8);
    const test_support::RunResult run =
        test_support::RunProgram({test_support::CubeharborExecutable().string(), "export", "3mf",
                                  (folder / "Empty").string(), "-o", (folder / "empty.3mf").string()});
    EXPECT_EQ(run.exitCode, 1);
    test_support::ExpectOneErrorLine(run, "the creation is empty");
    // The refusal must come without an empty or partial package left under the requested name.
    EXPECT_FALSE(fs::exists(folder / "empty.3mf"));
}

}  // namespace
