#pragma once
// Shared helpers of the storage tests: scratch folders, a store whose data, cache and asset folders live in
// one of them, running programs, and the prismarine-nbt judge.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storage/CreationContent.h"

namespace storage::test {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with its content at the end.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& Path() const { return path_; }
    fs::path operator/(std::string_view name) const { return path_ / name; }

  private:
    fs::path path_;
};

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

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};
// Runs a program with arguments (no shell parsing of them) in `folder` (empty: the current one).
RunResult Run(const std::vector<std::string>& argv, const fs::path& folder = {});

// The built `cubeharbor` executable (build/bin/cubeharbor beside build/tests/test_storage).
fs::path CubeharborExecutable();

// prismarine-nbt's canonical text form of a big-endian NBT file (tests/judges/nbt-dump.mjs); the test
// fails when the judge cannot read it.
std::string JudgeDump(const fs::path& file);

void WriteBytes(const fs::path& path, std::span<const uint8_t> bytes);
void WriteText(const fs::path& path, std::string_view text);
std::vector<uint8_t> ReadBytes(const fs::path& path);
std::string ReadText(const fs::path& path);
// Relative paths of every file below a folder, sorted.
std::vector<std::string> ListTree(const fs::path& folder);

// A small creation exercising every tag: blocks of three kinds, two shapes with points.
Database::CreationContent SampleCreation();

}  // namespace storage::test
