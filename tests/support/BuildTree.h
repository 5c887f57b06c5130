#pragma once
// Where the build put what the tests run: test executables live in <build>/tests/, the app and its
// packaged assets in <build>/bin/.
#include <filesystem>

namespace test_support {

std::filesystem::path BuildBinFolder();
// The built `cubeharbor` executable.
std::filesystem::path CubeharborExecutable();
// <build>/bin/assets: the authored assets and what the generators made, the template world among them.
std::filesystem::path BuiltAssetFolder();

}  // namespace test_support
