/*
 * Collects facts about exported viewer files for tests to compare. The glTF judge is a node script
 * whose output is parsed as JSON, and assimp's report is returned as plain text. STL files are
 * read directly from their bytes, which gives bounds and a facet count without an outside program.
 */
#include "export/support/ViewerJudges.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "support/Files.h"
#include "support/Judges.h"
#include "support/Run.h"

namespace ExporterImporter::test {

std::vector<nlohmann::json> GltfJudge(const std::vector<std::filesystem::path>& files) {
    EXPECT_TRUE(test_support::JudgePackageInstalled("gltf-validator") &&
                test_support::JudgePackageInstalled("@gltf-transform/core"))
        << "the glTF judges are not installed: run `bash scripts/deps`";
    std::vector<std::string> argv = {"node", test_support::JudgeScript("gltf-check.mjs").string()};
    // One run takes all the files, and the script's output is read as one JSON report per line.
    for (const auto& file : files) argv.push_back(file.string());
    const test_support::RunResult run = test_support::RunProgram(argv);
    EXPECT_EQ(run.exitCode, 0) << "the glTF judge could not read the files: " << run.err;
    std::vector<nlohmann::json> reports;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) reports.push_back(nlohmann::json::parse(line));
    EXPECT_EQ(reports.size(), files.size());
    // Gives callers one entry per file even after a mismatch; added entries are JSON null.
    reports.resize(files.size());
    return reports;
}

StlFacts ReadStlFacts(const std::filesystem::path& stl) {
    const std::vector<uint8_t> bytes = test_support::ReadBytes(stl);
    StlFacts facts;
    // A binary STL starts with an 80-byte header and a 4-byte facet count.
    if (bytes.size() < 84) {
        ADD_FAILURE() << stl << " is no binary STL";
        return facts;
    }
    uint32_t count = 0;
    std::memcpy(&count, bytes.data() + 80, 4);
    // Inverted infinities let the first corner set both bounds; with no facets they stay infinite.
    facts.minimum = engine::Vector3(INFINITY);
    facts.maximum = engine::Vector3(-INFINITY);
    // Each facet takes 50 bytes, twelve floats and a 2-byte attribute. The size test stops at a
    // cut file: 134 bytes hold one facet, whatever the count says.
    for (uint32_t i = 0; i < count && 84 + 50 * (i + 1) <= bytes.size(); ++i) {
        float v[12];
        std::memcpy(v, bytes.data() + 84 + 50 * i, sizeof v);
        if (v[0] != 0.0f || v[1] != 0.0f || v[2] != 0.0f) ++facts.facetsWithNormal;
        // Floats 0 to 2 are the normal, so corner c starts at 3 * c. Corners count towards the
        // bounds even when the normal is zero.
        for (int c = 1; c < 4; ++c) {
            const engine::Vector3 corner(v[3 * c], v[3 * c + 1], v[3 * c + 2]);
            facts.minimum = glm::min(facts.minimum, corner);
            facts.maximum = glm::max(facts.maximum, corner);
        }
    }
    return facts;
}

std::string AssimpReport(const std::filesystem::path& file) {
    const test_support::RunResult run = test_support::RunProgram({"assimp", "info", file.string(), "-r"});
    EXPECT_EQ(run.exitCode, 0) << "assimp (Debian package assimp-utils) cannot import " << file << ": "
                               << run.out << run.err;
    return run.out;
}

}  // namespace ExporterImporter::test
