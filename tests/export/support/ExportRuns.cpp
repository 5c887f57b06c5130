/*
 * Writes a creation to disk and runs the built cubeharbor executable on it, so that a test covers
 * the whole command line. The folder filled by the first helper is the input of the second.
 */
#include "export/support/ExportRuns.h"

#include <gtest/gtest.h>

#include "support/BuildTree.h"
#include "support/Run.h"

namespace ExporterImporter::test {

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
    // A failed ASSERT returns from this helper, not from the calling test.
    ASSERT_EQ(run.exitCode, 0) << "export " << format << ": " << run.err;
}

}  // namespace ExporterImporter::test
