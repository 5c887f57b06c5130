#pragma once
// Helpers of the command-line tests: creation folders, and `cubeharbor` run as a user runs it, without a
// display; plus the shared scratch folders, files and programs.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/Block.h"
#include "support/BuildTree.h"
#include "support/Files.h"
#include "support/Run.h"
#include "support/TempFolder.h"
#include "support/storage/CreationFolders.h"

namespace cli::test {

namespace fs = std::filesystem;

// The shared helpers of tests/support serve as this suite's own.
using namespace test_support;

// `cubeharbor` with these arguments, without a display.
RunResult Cubeharbor(const std::vector<std::string>& args, RunOptions options = {});
// The same started in the background.
std::unique_ptr<StartedProgram> StartCubeharbor(const std::vector<std::string>& args,
                                                RunOptions options = {});

// A creation folder of two stone blocks in an 8-cell build, named `name` in its metadata when given.
fs::path MakeCreation(const fs::path& folder, const std::optional<std::string>& name);

// The umask of this process (and so of the programs it starts).
unsigned Umask();

}  // namespace cli::test
