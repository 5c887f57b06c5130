// STL: the bytes of the binary form and the text of the ASCII form, the print-service turn, file naming
// and replacement, atomic writes, golden hashes, and admesh as the independent judge of chunk meshes.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <regex>

#include "export/mesh/MeshExport.h"
#include "export/support/MeshExportTestSupport.h"
#include "formats/Errors.h"

namespace ExporterImporter {
namespace {

namespace fs = std::filesystem;
namespace test = ExporterImporter::test;
using engine::Vector3;

MeshToExport Entry(const engine::Mesh& mesh) {
    return {"test mesh", &mesh, Vector3(0.0f), Vector3(1.0f), {}};
}

TEST(StlExport, EmptyExportIsHeaderAndZeroCount) {
    test::TempFolder folder;
    WriteSTL(folder / "empty.stl", {}, true, false);
    const std::vector<uint8_t> bytes = test::ReadBytes(folder / "empty.stl");
    EXPECT_EQ(bytes, std::vector<uint8_t>(84, 0));
    WriteSTL(folder / "empty-ascii.stl", {}, false, false);
    EXPECT_EQ(test::ReadText(folder / "empty-ascii.stl"), "solid Brixmold\nendsolid Brixmold");
}

TEST(StlExport, BinaryFacetLayout) {
    test::TempFolder folder;
    const Vector3 corners[] = {{0, 50, 0}, {0, 50, 50}, {50, 50, 50}};
    ASSERT_TRUE(SaveBinarySTL(folder / "one.stl", corners));
    const std::vector<uint8_t> bytes = test::ReadBytes(folder / "one.stl");
    ASSERT_EQ(bytes.size(), 84u + 50u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 80), std::vector<uint8_t>(80, 0));
    EXPECT_EQ(test::U32At(bytes, 80), 1u);
    // Normal, then t2', t1', t0' with z negated.
    const float expected[] = {0, 1, 0, 50, 50, -50, 0, 50, -50, 0, 50, 0};
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(test::F32At(bytes, 84 + 4 * i), expected[i]) << i;
    EXPECT_EQ(bytes[132], 0);
    EXPECT_EQ(bytes[133], 0);
}

TEST(StlExport, AsciiFacetText) {
    test::TempFolder folder;
    const Vector3 corners[] = {{0, 50, 0},       {0, 50, 50},         {50, 50, 50},
                               {1e-5f, 0.5f, 2}, {12345678, 0.5f, 2}, {0, 1.25f, 2}};
    ASSERT_TRUE(SaveASCIISTL(folder / "two.stl", corners));
    EXPECT_EQ(test::ReadText(folder / "two.stl"),
              "solid Brixmold"
              "\n\tfacet normal 0 1 0\n\t\touter loop"
              "\n\t\t\tvertex 50 50 -50\n\t\t\tvertex 0 50 -50\n\t\t\tvertex 0 50 0"
              "\n\t\tendloop\n\tendfacet"
              "\n\tfacet normal 0 0 -1\n\t\touter loop"
              "\n\t\t\tvertex 0 1.25 -2\n\t\t\tvertex 1.234568E+07 0.5 -2\n\t\t\tvertex 1E-05 0.5 -2"
              "\n\t\tendloop\n\tendfacet"
              "\nendsolid Brixmold");
}

TEST(StlExport, WritersDoNothingForPartialTriangles) {
    test::TempFolder folder;
    const Vector3 corners[] = {{0, 0, 0}, {1, 0, 0}};
    EXPECT_FALSE(SaveBinarySTL(folder / "a.stl", corners));
    EXPECT_FALSE(SaveASCIISTL(folder / "b.stl", corners));
    EXPECT_TRUE(folder.List().empty());
}

TEST(StlExport, PrintServiceCornerIsWrittenTurned) {
    test::TempFolder folder;
    std::vector<Vector3> corners = {{10, 20, 30}, {0, 0, 0}, {1, 0, 0}};
    RotateForPrintService(corners);
    ASSERT_TRUE(SaveBinarySTL(folder / "turned.stl", corners));
    std::vector<uint8_t> bytes = test::ReadBytes(folder / "turned.stl");
    // Corner t0 is the facet's last.
    EXPECT_EQ(test::F32At(bytes, 84 + 36), -10.0f);
    EXPECT_EQ(test::F32At(bytes, 84 + 40), -30.0f);
    EXPECT_EQ(test::F32At(bytes, 84 + 44), 20.0f);

    // The whole export with `farrowby` does the same to every gathered corner e: (-e.x, -e.z, e.y).
    const auto mesh = test::MakeMesh({{0.2f, -0.6f, 0.6f}, {0, 0, 0}, {1, 0, 0}}, {0, 1, 2});
    const MeshToExport meshes[] = {Entry(*mesh)};
    const Vector3 e = GatherCorners(meshes, Placement::StlObj, false).vertices[0];
    WriteSTL(folder / "print.stl", meshes, true, true);
    bytes = test::ReadBytes(folder / "print.stl");
    EXPECT_EQ(test::F32At(bytes, 84 + 36), -e.x);
    EXPECT_EQ(test::F32At(bytes, 84 + 40), -e.z);
    EXPECT_EQ(test::F32At(bytes, 84 + 44), e.y);
}

TEST(StlExport, CacheFileNamedAfterTheCreationAndReplaced) {
    test::ScopedCache cache;
    const auto square = test::UnitSquare();
    const MeshToExport meshes[] = {Entry(*square)};
    const std::string path = ExportToSTL(meshes, true, Database::MetaData{"House #2", "x"}, false);
    EXPECT_EQ(path, (cache.Cache() / "House _2.stl").string());
    EXPECT_EQ(fs::file_size(path), 84u + 2 * 50u);
    // Again with nothing: the same name, now the empty file.
    EXPECT_EQ(ExportToSTL(std::span<const MeshToExport>{}, true, Database::MetaData{"House #2", {}}, false),
              path);
    EXPECT_EQ(fs::file_size(path), 84u);
    EXPECT_EQ(ExportToSTL(meshes, true, std::nullopt, false), (cache.Cache() / "New Creation.stl").string());
    EXPECT_EQ(ExportToSTL(meshes, true, Database::MetaData{"", {}}, false),
              (cache.Cache() / "New Creation.stl").string());
    EXPECT_EQ(fs::directory_iterator(cache.Cache()) == fs::directory_iterator(), false);
}

TEST(StlExport, FailedWriteLeavesNothingBehind) {
    test::TempFolder folder;
    const auto square = test::UnitSquare();
    const MeshToExport meshes[] = {Entry(*square)};
    EXPECT_THROW(WriteSTL(folder / "missing" / "a.stl", meshes, true, false), formats::IOError);
    // A folder in the way of the rename: the folder stays, the temporary file goes.
    fs::create_directory(folder / "taken.stl");
    test::WriteText(folder / "taken.stl" / "inside", "keep");
    EXPECT_THROW(WriteSTL(folder / "taken.stl", meshes, true, false), formats::IOError);
    EXPECT_EQ(folder.List(), std::vector<std::string>{"taken.stl"});
    EXPECT_EQ(test::ReadText(folder / "taken.stl" / "inside"), "keep");
}

// A write that fails part-way (here: the file size limit, as a full disk would) leaves neither a partial
// file nor the temporary one, and the earlier export under that name stays as it was.
TEST(StlExport, WriteFailingPartWayKeepsTheEarlierFile) {
    test::TempFolder folder;
    std::vector<Vector3> corners;
    for (int i = 0; i < 3 * 20000; ++i)
        corners.emplace_back(static_cast<float>(i % 7), static_cast<float>(i % 5), 1.0f);
    ASSERT_TRUE(SaveBinarySTL(folder / "big.stl", std::span(corners).first(3)));
    const std::vector<uint8_t> earlier = test::ReadBytes(folder / "big.stl");

    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    limited.rlim_cur = 256 * 1024;  // the whole file would be 1 MB
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    EXPECT_THROW(SaveBinarySTL(folder / "big.stl", corners), formats::IOError);
    EXPECT_THROW(SaveASCIISTL(folder / "big.stl", corners), formats::IOError);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(folder.List(), std::vector<std::string>{"big.stl"});
    EXPECT_EQ(test::ReadBytes(folder / "big.stl"), earlier);
}

// Hashes of small exports, so that any change of the bytes is a decision, not an accident.
TEST(StlExport, GoldenHashes) {
    test::TempFolder folder;
    const auto mesh = test::GoldenMesh();
    const MeshToExport meshes[] = {test::GoldenEntry(*mesh)};
    WriteSTL(folder / "binary.stl", meshes, true, false);
    WriteSTL(folder / "ascii.stl", meshes, false, false);
    WriteSTL(folder / "print.stl", meshes, true, true);
    EXPECT_EQ(test::Sha256(folder / "binary.stl"),
              "d75941533d74f4ac97cc06cf8b8a525507b0247f07fcb9dbc3c928432cdb29f2");
    EXPECT_EQ(test::Sha256(folder / "ascii.stl"),
              "2736a8b8297f583df19d0ccb3cc7243411c037eb2ad093082fa54777c06aab4c");
    EXPECT_EQ(test::Sha256(folder / "print.stl"),
              "258ed4a514a1ff9a46f991f8f9244a87d936da3820fb7cbfa66e1a49acd9049c");
}

struct AdmeshReport {
    int facets = -1, parts = -1, edgesFixed = -1, facetsAdded = -1, facetsReversed = -1, backwardsEdges = -1,
        normalsFixed = -1, degenerate = -1;
    double volume = 0;
};

int Field(const std::string& text, const char* label) {
    std::smatch match;
    if (!std::regex_search(text, match, std::regex(std::string(label) + R"(\s*:\s*(-?[0-9]+))"))) return -1;
    return std::stoi(match[1]);
}

AdmeshReport Admesh(const fs::path& file) {
    const test::RunResult run = test::RunProgram({"admesh", file.string()});
    EXPECT_EQ(run.exitCode, 0) << "admesh (Debian package admesh) failed: " << run.err;
    AdmeshReport report;
    report.facets = Field(run.out, "Number of facets");
    report.parts = Field(run.out, "Number of parts");
    report.degenerate = Field(run.out, "Degenerate facets");
    report.edgesFixed = Field(run.out, "Edges fixed");
    report.facetsAdded = Field(run.out, "Facets added");
    report.facetsReversed = Field(run.out, "Facets reversed");
    report.backwardsEdges = Field(run.out, "Backwards edges");
    report.normalsFixed = Field(run.out, "Normals fixed");
    std::smatch match;
    if (std::regex_search(run.out, match, std::regex(R"(Volume\s*:\s*([0-9.eE+-]+))")))
        report.volume = std::stod(match[1]);
    return report;
}

// admesh reads the file, finds every edge shared by exactly two facets with consistent orientation and
// outward normals: nothing to fix, one closed part.
void ExpectClosedSolid(const AdmeshReport& r, int facets, double volume) {
    EXPECT_EQ(r.facets, facets);
    EXPECT_EQ(r.parts, 1);
    EXPECT_EQ(r.degenerate, 0);
    EXPECT_EQ(r.edgesFixed, 0);
    EXPECT_EQ(r.facetsAdded, 0);
    EXPECT_EQ(r.facetsReversed, 0);
    EXPECT_EQ(r.backwardsEdges, 0);
    EXPECT_EQ(r.normalsFixed, 0);
    EXPECT_NEAR(r.volume, volume, volume * 1e-5);
}

TEST(StlExport, AdmeshJudgesChunkMeshesClosed) {
    struct Case {
        const char* name;
        std::vector<PositionBlock> blocks;
        int size;
        int facets;
        double volume;  // in export units: the build cube is 100 wide
    };
    const double cell16 = 100.0 / 16, cell20 = 100.0 / 20;
    const Case cases[] = {
        {"one block", {{ColorCode::Stone, 3, 0, 5}}, 16, 12, cell16 * cell16 * cell16},
        {"solid cube", test::SolidCube(0, 4), 16, 6 * 16 * 2, 64 * cell16 * cell16 * cell16},
        // 20 cells: the cube crosses the chunk border at 16 in every axis.
        {"across chunks", test::SolidCube(14, 18, ColorCode::OakWoodPlanks), 20, 6 * 16 * 2,
         64 * cell20 * cell20 * cell20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::CreationMeshes creation(c.blocks, c.size);
        test::TempFolder out;
        WriteSTL(out / "binary.stl", creation.meshes, true, false);
        ExpectClosedSolid(Admesh(out / "binary.stl"), c.facets, c.volume);
        WriteSTL(out / "ascii.stl", creation.meshes, false, false);
        ExpectClosedSolid(Admesh(out / "ascii.stl"), c.facets, c.volume);
        WriteSTL(out / "print.stl", creation.meshes, true, true);
        ExpectClosedSolid(Admesh(out / "print.stl"), c.facets, c.volume);
    }
}

TEST(StlExport, CommandLineExports) {
    test::TempFolder folder;
    const std::vector<PositionBlock> blocks = test::SolidCube(0, 2);
    test::WriteCreationFolder(folder / "Cube", blocks, 16);
    // The plain STL holds the display mesh (two triangles per block face); the print STL the print mesh,
    // whose 2 x 2 faces are merged into two strips of three triangles each.
    for (const auto& [format, facets] : {std::pair{"stl", 24 * 2}, std::pair{"stl-print", 6 * 6}}) {
        SCOPED_TRACE(format);
        const fs::path out = folder / (std::string(format) + ".stl");
        const test::RunResult run = test::RunProgram({test::CubeharborExecutable().string(), "export", format,
                                                      (folder / "Cube").string(), "-o", out.string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, out.string() + "\n");
        ExpectClosedSolid(Admesh(out), facets, 8 * std::pow(100.0 / 16, 3));
    }
    // The same bytes as the library writes from the same creation.
    test::CreationMeshes creation(blocks, 16);
    WriteSTL(folder / "library.stl", creation.meshes, true, false);
    EXPECT_EQ(test::ReadBytes(folder / "library.stl"), test::ReadBytes(folder / "stl.stl"));
}

TEST(StlExport, CommandLineRefusesAFolderWithoutCreation) {
    test::TempFolder folder;
    fs::create_directory(folder / "nothing");
    const test::RunResult run =
        test::RunProgram({test::CubeharborExecutable().string(), "export", "stl",
                          (folder / "nothing").string(), "-o", (folder / "out.stl").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("no creation file"), std::string::npos) << run.err;
    EXPECT_EQ(folder.List(), std::vector<std::string>{"nothing"});
}

}  // namespace
}  // namespace ExporterImporter
