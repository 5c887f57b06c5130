#pragma once
// Helpers of the storage tests: a store whose data, cache and asset folders live in a scratch folder, a
// sample creation, and the shared scratch folders, files, programs and judges.
#include <filesystem>
#include <string>
#include <vector>

#include "storage/CreationContent.h"
#include "support/BuildTree.h"
#include "support/Files.h"
#include "support/Judges.h"
#include "support/Run.h"
#include "support/TempFolder.h"

namespace storage::test {

namespace fs = std::filesystem;

// The shared helpers, under the names the storage tests use.
using test_support::CubeharborExecutable;
using test_support::ExpectOneErrorLine;
using test_support::NbtByteOrder;
using test_support::NbtJudgeDump;
using test_support::ReadBytes;
using test_support::ReadText;
using test_support::RunOptions;
using test_support::RunProgram;
using test_support::RunResult;
using test_support::TempFolder;
using test_support::WriteBytes;
using test_support::WriteText;

// Points engine::Paths (data, cache) and engine::Assets (root) into a scratch folder while it lives.
class ScopedStore {
  public:
    ScopedStore();
    ~ScopedStore();
    fs::path Data() const { return root_ / "data"; }
    fs::path Cache() const { return root_ / "cache"; }
    fs::path Assets() const { return root_ / "assets"; }
    const fs::path& Root() const { return root_.Path(); }

  private:
    TempFolder root_;
};

// Relative paths of every file below a folder, sorted.
std::vector<std::string> ListTree(const fs::path& folder);

// A small creation exercising every tag: blocks of three kinds, two shapes with points.
Database::CreationContent SampleCreation();

}  // namespace storage::test
