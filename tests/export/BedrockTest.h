#pragma once
// Shared helpers of the Bedrock world export tests: scratch folders, commands, the built asset folder
// and the npm world judge.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/Block.h"

namespace bedrock_test {

// A fresh folder under the system's temporary folder, removed with its content at the end of the test.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

struct CommandResult {
    int exitCode = -1;
    std::string output;  // standard output only
};
CommandResult RunCommand(const std::string& command);
std::string ShellQuote(std::string_view text);

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);

// The build's folders: the test executable lives in <build>/tests, the app and its assets in <build>/bin.
std::filesystem::path BuildBinFolder();
std::filesystem::path BuiltAssetRoot();  // <build>/bin/assets, with the generated template world

// World block coordinates of grid cell `p` in a build volume of edge `size`, as the export documents them:
// (x - size / 2 - 17, y + 68, size - z + 112).
struct WorldPosition {
    int x, y, z;
};
WorldPosition WorldPositionOf(const Vector3i& p, int size);

// Runs the npm judge (tests/judges/mcworld-blocks.mjs) over an unzipped world folder with expectation
// lines ("block X Y Z ID DATA", "ground X Z"); the result's output is its JSON summary.
CommandResult JudgeWorld(const std::filesystem::path& worldFolder,
                         const std::vector<std::string>& expectations);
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
