/*
 * Locates the Node judges in the source tree and runs one on a file, returning what it printed.
 */
#include "support/Judges.h"

#include <gtest/gtest.h>

#include "support/Run.h"

namespace test_support {

namespace fs = std::filesystem;

namespace {
fs::path JudgesFolder() {
    // The source folder is fixed at compile time, so the tests need that tree when they run.
    return fs::path(CUBEHARBOR_SOURCE_DIR) / "tests" / "judges";
}
}  // namespace

fs::path JudgeScript(std::string_view name) {
    return JudgesFolder() / name;
}

bool JudgePackageInstalled(std::string_view package) {
    return fs::exists(JudgesFolder() / "node_modules" / package);
}

std::string NbtJudgeDump(const fs::path& file, NbtByteOrder order) {
    // EXPECT records the failure and goes on; ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(JudgePackageInstalled("prismarine-nbt"))
        << "the NBT judge prismarine-nbt is not installed: run `bash scripts/deps`";
    const RunResult result = RunProgram({"node", JudgeScript("nbt-dump.mjs").string(), file.string(),
                                         order == NbtByteOrder::BigEndian ? "big" : "little"});
    EXPECT_EQ(result.exitCode, 0) << "prismarine-nbt could not read " << file << ": " << result.err;
    return result.out;
}

}  // namespace test_support
