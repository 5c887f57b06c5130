#pragma once
// Creation folders written for a test the way the store writes them: the creation file of the given
// blocks and build size, and a metadata file when the creation has a name.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/Block.h"

namespace test_support {

// Creates `folder` when needed and returns it.
std::filesystem::path WriteCreationFolder(const std::filesystem::path& folder,
                                          const std::vector<PositionBlock>& blocks, int size,
                                          const std::optional<std::string>& name = std::nullopt);

}  // namespace test_support
