#pragma once
// Helpers of the Bedrock world export tests: world positions, the npm world judge and its expectation
// lines, unzipping, a test with the built assets and a scratch cache; and the shared scratch folders,
// files, programs and the build's folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/Block.h"
#include "support/BuildTree.h"
#include "support/Files.h"
#include "support/Judges.h"
#include "support/Run.h"
#include "support/TempFolder.h"

namespace bedrock_test {

// The shared helpers of tests/support serve as this suite's own.
using namespace test_support;

// World block coordinates of grid cell `p` in a build volume of edge `size`, as the export documents them:
// (x - size / 2 - 17, y + 68, size - z + 112).
struct WorldPosition {
    int x, y, z;
};
WorldPosition WorldPositionOf(const Vector3i& p, int size);

// Runs the npm judge (tests/judges/mcworld-blocks.mjs) over an unzipped world folder with expectation
// lines ("block X Y Z ID DATA", "ground X Z"); the result's output is its JSON summary.
RunResult JudgeWorld(const std::filesystem::path& worldFolder, const std::vector<std::string>& expectations);
// "block X Y Z ID DATA" for the kind's Bedrock id and data in the palette.
std::string ExpectBlock(const WorldPosition& at, ColorCode kind);
std::string ExpectAir(const WorldPosition& at);

// Unzips an archive into a folder with Debian's unzip; fails the test when it cannot.
void Unzip(const std::filesystem::path& archive, const std::filesystem::path& folder);

// Points the engine's asset root at the built assets and its cache folder at a scratch folder for the
// test's lifetime.
class ExportTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    std::filesystem::path Cache() const { return scratch_ / "cache"; }
    std::filesystem::path Scratch() const { return scratch_.Path(); }
    // The working copy of the template world.
    std::filesystem::path WorkingCopy() const { return Cache() / "InfiniteWorld"; }

  private:
    TempFolder scratch_;
};

}  // namespace bedrock_test
