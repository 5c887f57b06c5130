/*
 * Turns the printed findings of two external mesh checkers into values that tests can compare. A
 * test writes a creation, exports it through the command line and hands the file to one of the
 * checkers; ExpectPrintable then decides on the slicer's findings. A checker that exits with an
 * error fails the test at once, but its result is still returned.
 */
#include "export/support/PrintJudges.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "support/BuildTree.h"
#include "support/Run.h"

namespace ExporterImporter::test {

double SlicerInfo::Number(const std::string& key) const {
    const std::string text = Get(key);
    // An absent key gives -1, so it cannot match an expected count or volume. Text that does not
    // begin with a number makes std::stod throw.
    return text.empty() ? -1.0 : std::stod(text);
}

SlicerInfo PrusaSlicerInfo(const std::filesystem::path& file) {
    const test_support::RunResult run = test_support::RunProgram({"prusa-slicer", "--info", file.string()});
    EXPECT_EQ(run.exitCode, 0) << "prusa-slicer (Debian package prusa-slicer) could not read " << file << ": "
                               << run.err;
    SlicerInfo info;
    std::istringstream lines(run.out);
    // The whole line must match, so headings and other output are skipped. "volume = 8.0" stores
    // "8.0" under "volume"; a repeated key keeps its last value.
    const std::regex line(R"(^([a-z_]+) = +(.*)$)");
    for (std::string text; std::getline(lines, text);) {
        std::smatch match;
        if (std::regex_match(text, match, line)) info.values[match[1]] = match[2];
    }
    EXPECT_FALSE(info.values.empty()) << "prusa-slicer printed no model information for " << file;
    return info;
}

namespace {

// Takes the first number after the label's colon: where a line has two columns, the left one
// counts. A missing label gives -1.
int Field(const std::string& text, const char* label) {
    std::smatch match;
    if (!std::regex_search(text, match, std::regex(std::string(label) + R"(\s*:\s*(-?[0-9]+))"))) return -1;
    return std::stoi(match[1]);
}

}  // namespace

AdmeshExact AdmeshExactCheck(const std::filesystem::path& stl) {
    const test_support::RunResult run = test_support::RunProgram({"admesh", "-e", stl.string()});
    EXPECT_EQ(run.exitCode, 0) << "admesh (Debian package admesh) failed: " << run.err;
    AdmeshExact report;
    report.facets = Field(run.out, "Number of facets");
    report.disconnectedFacets = Field(run.out, "Total disconnected facets");
    report.backwardsEdges = Field(run.out, "Backwards edges");
    std::smatch match;
    // Volume may have a fraction or an exponent, so it needs its own pattern; without a match it
    // stays 0.
    if (std::regex_search(run.out, match, std::regex(R"(Volume\s*:\s*([0-9.eE+-]+))")))
        report.volume = std::stod(match[1]);
    return report;
}

void ExpectPrintable(const SlicerInfo& info, int parts, double volume) {
    EXPECT_EQ(info.Get("manifold"), "yes");
    // A repair key is expected to be absent, so even a printed "0" would fail here.
    for (const char* repaired : {"open_edges", "edges_fixed", "facets_reversed", "backwards_edges",
                                 "degenerate_facets", "facets_removed", "facets_added"})
        EXPECT_EQ(info.Get(repaired), "") << repaired << " = " << info.Get(repaired);
    EXPECT_EQ(info.Number("number_of_parts"), parts);
    // The tolerance grows with the volume: 1000 allows a difference of 0.1.
    EXPECT_NEAR(info.Number("volume"), volume, volume * 1e-4);
}

void WriteCreation(const std::filesystem::path& folder, std::span<const PositionBlock> blocks, int size,
                   std::span<const Database::FreeformShape> tubes) {
    std::filesystem::create_directories(folder);
    Database::SaveBrixmoldFileToAbsolutePath(folder.string(), blocks, Vector3i(size, size, size), tubes);
}

void ExportWithCommandLine(const std::string& format, const std::filesystem::path& folder,
                           const std::filesystem::path& out) {
    const test_support::RunResult run =
        test_support::RunProgram({test_support::CubeharborExecutable().string(), "export", format,
                                  folder.string(), "-o", out.string()});
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(run.exitCode, 0) << "export " << format << ": " << run.err;
}

}  // namespace ExporterImporter::test
