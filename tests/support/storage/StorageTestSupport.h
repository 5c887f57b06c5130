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

// The shared helpers of tests/support serve as this suite's own.
using namespace test_support;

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
