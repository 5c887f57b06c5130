#pragma once
// The mesh format tests' creation folders and their exports through the command line, and the judges of
// their files.
#include <filesystem>
#include <span>
#include <string>

#include "model/Block.h"
#include "storage/Database.h"
#include "support/export/FileJudges.h"

namespace ExporterImporter::test {

using namespace test_support;

// A creation folder with these blocks, a cube build volume and these tubes.
void WriteCreation(const std::filesystem::path& folder, std::span<const PositionBlock> blocks, int size,
                   std::span<const Database::FreeformShape> tubes = {});

// `cubeharbor export <format> <folder> -o <out>`; the test fails unless it succeeds.
void ExportWithCommandLine(const std::string& format, const std::filesystem::path& folder,
                           const std::filesystem::path& out);

}  // namespace ExporterImporter::test
