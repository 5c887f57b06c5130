/*
 * Runs outside programs on exported files and turns their printed text into values that tests can
 * compare. PrusaSlicerInfo, AdmeshExactCheck, GltfJudge and AssimpReport each start one program,
 * while ReadStlFacts parses the bytes itself. Failures are mostly recorded with EXPECT, so a
 * caller still gets a result, with defaults where nothing was parsed. ExpectPrintAndViewerFiles
 * chains several of these judges over one set of files.
 */
#include "support/export/FileJudges.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <sstream>

#include "support/Files.h"
#include "support/Judges.h"
#include "support/Run.h"

namespace test_support {

double SlicerInfo::Number(const std::string& key) const {
    const std::string text = Get(key);
    // An absent key gives -1, which no count or volume can equal. Text that does not start with a
    // number, such as "yes", makes stod throw.
    return text.empty() ? -1.0 : std::stod(text);
}

SlicerInfo PrusaSlicerInfo(const std::filesystem::path& file) {
    const RunResult run = RunProgram({"prusa-slicer", "--info", file.string()});
    EXPECT_EQ(run.exitCode, 0) << "prusa-slicer (Debian package prusa-slicer) could not read " << file << ": "
                               << run.err;
    SlicerInfo info;
    std::istringstream lines(run.out);
    // The whole line must match, so headings and other output are skipped: "volume = 1000.5"
    // stores "1000.5" under "volume". A repeated key keeps its last value.
    const std::regex line(R"(^([a-z_]+) = +(.*)$)");
    for (std::string text; std::getline(lines, text);) {
        std::smatch match;
        if (std::regex_match(text, match, line)) info.values[match[1]] = match[2];
    }
    EXPECT_FALSE(info.values.empty()) << "prusa-slicer printed no model information for " << file;
    return info;
}

namespace {

// Returns the first integer after the label and a colon, or -1 when there is none. The label
// becomes part of the regex unescaped, so it must hold no special characters.
int Field(const std::string& text, const char* label) {
    std::smatch match;
    if (!std::regex_search(text, match, std::regex(std::string(label) + R"(\s*:\s*(-?[0-9]+))"))) return -1;
    return std::stoi(match[1]);
}

}  // namespace

AdmeshExact AdmeshExactCheck(const std::filesystem::path& stl) {
    const RunResult run = RunProgram({"admesh", "-e", stl.string()});
    EXPECT_EQ(run.exitCode, 0) << "admesh (Debian package admesh) failed: " << run.err;
    AdmeshExact report;
    report.facets = Field(run.out, "Number of facets");
    report.disconnectedFacets = Field(run.out, "Total disconnected facets");
    report.backwardsEdges = Field(run.out, "Backwards edges");
    std::smatch match;
    if (std::regex_search(run.out, match, std::regex(R"(Volume\s*:\s*([0-9.eE+-]+))")))
        report.volume = std::stod(match[1]);
    return report;
}

void ExpectManifoldUnrepaired(const SlicerInfo& info) {
    EXPECT_EQ(info.Get("manifold"), "yes");
    for (const char* repaired : {"open_edges", "edges_fixed", "facets_reversed", "backwards_edges",
                                 "degenerate_facets", "facets_removed", "facets_added"})
        EXPECT_EQ(info.Get(repaired), "") << repaired << " = " << info.Get(repaired);
}

void ExpectPrintable(const SlicerInfo& info, int parts, double volume) {
    ExpectManifoldUnrepaired(info);
    EXPECT_EQ(info.Number("number_of_parts"), parts);
    // The tolerance scales with the expected volume: 1000 allows a difference of 0.1. The volume
    // must not be negative, since that would make the tolerance negative too.
    EXPECT_NEAR(info.Number("volume"), volume, volume * 1e-4);
}

std::vector<nlohmann::json> GltfJudge(const std::vector<std::filesystem::path>& files) {
    EXPECT_TRUE(JudgePackageInstalled("gltf-validator") && JudgePackageInstalled("@gltf-transform/core"))
        << "the glTF judges are not installed: run `bash scripts/deps`";
    std::vector<std::string> argv = {"node", JudgeScript("gltf-check.mjs").string()};
    for (const auto& file : files) argv.push_back(file.string());
    const RunResult run = RunProgram(argv);
    EXPECT_EQ(run.exitCode, 0) << "the glTF judge could not read the files: " << run.err;
    std::vector<nlohmann::json> reports;
    std::istringstream lines(run.out);
    // Each output line must be one JSON document; parse throws on anything else.
    for (std::string line; std::getline(lines, line);) reports.push_back(nlohmann::json::parse(line));
    EXPECT_EQ(reports.size(), files.size());
    // Callers index the reports by file, so a short list is padded with null reports and a long
    // one is cut.
    reports.resize(files.size());
    return reports;
}

StlFacts ReadStlFacts(const std::filesystem::path& stl) {
    const std::vector<uint8_t> bytes = ReadBytes(stl);
    StlFacts facts;
    // A binary STL starts with an 80-byte header and a 4-byte facet count, hence 84.
    if (bytes.size() < 84) {
        ADD_FAILURE() << stl << " is no binary STL";
        return facts;
    }
    uint32_t count = 0;
    std::memcpy(&count, bytes.data() + 80, 4);
    // Starting from infinities lets the first corner set both bounds. With no facets the bounds
    // stay inverted.
    facts.minimum = engine::Vector3(INFINITY);
    facts.maximum = engine::Vector3(-INFINITY);
    // Each facet takes 50 bytes: twelve floats and a 2-byte attribute. Twelve facets need 684
    // bytes, and a shorter file ends the loop at its last whole facet.
    for (uint32_t i = 0; i < count && 84 + 50 * (i + 1) <= bytes.size(); ++i) {
        float v[12];
        // Facets do not all start on a multiple of 4 (the second is at byte 134), so the floats
        // are copied out rather than read in place.
        std::memcpy(v, bytes.data() + 84 + 50 * i, sizeof v);
        if (v[0] != 0.0f || v[1] != 0.0f || v[2] != 0.0f) ++facts.facetsWithNormal;
        // Floats 0 to 2 are the normal, so corner c starts at 3 * c.
        for (int c = 1; c < 4; ++c) {
            const engine::Vector3 corner(v[3 * c], v[3 * c + 1], v[3 * c + 2]);
            facts.minimum = glm::min(facts.minimum, corner);
            facts.maximum = glm::max(facts.maximum, corner);
        }
    }
    return facts;
}

std::string AssimpReport(const std::filesystem::path& file) {
    const RunResult run = RunProgram({"assimp", "info", file.string(), "-r"});
    EXPECT_EQ(run.exitCode, 0) << "assimp (Debian package assimp-utils) cannot import " << file << ": "
                               << run.out << run.err;
    return run.out;
}

void ExpectPrintAndViewerFiles(const std::filesystem::path& threeMf, const std::filesystem::path& glb,
                               const std::filesystem::path& texturedArchive,
                               const std::filesystem::path& scratch) {
    const SlicerInfo info = PrusaSlicerInfo(threeMf);
    ExpectManifoldUnrepaired(info);
    EXPECT_GT(info.Number("number_of_facets"), 0);

    const nlohmann::json report = GltfJudge({glb})[0];
    EXPECT_EQ(report["errors"], 0) << report.dump();
    EXPECT_EQ(report["warnings"], 0) << report.dump();
    EXPECT_GT(report["triangles"].get<int>(), 0);

    const RunResult unzip =
        RunProgram({"unzip", "-o", "-q", texturedArchive.string(), "-d", scratch.string()});
    ASSERT_EQ(unzip.exitCode, 0) << unzip.err;
    std::filesystem::path obj;
    // Only the top level of the folder is searched and the last match wins in an unspecified
    // order, so scratch should hold no other OBJ beforehand.
    for (const auto& entry : std::filesystem::directory_iterator(scratch))
        if (entry.path().extension() == ".obj") obj = entry.path();
    ASSERT_FALSE(obj.empty()) << "no OBJ in " << texturedArchive;
    const std::string assimp = AssimpReport(obj);
    EXPECT_NE(assimp.find("'Blocks'"), std::string::npos) << assimp;
    EXPECT_NE(assimp.find("Texture Refs:"), std::string::npos) << assimp;
}

}  // namespace test_support
