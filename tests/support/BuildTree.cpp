/*
 * Finds the build's folders from the running executable, two levels up and into bin, whatever the
 * current folder is.
 */
#include "support/BuildTree.h"

namespace test_support {

std::filesystem::path BuildBinFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin";
}

std::filesystem::path CubeharborExecutable() {
    return BuildBinFolder() / "cubeharbor";
}

std::filesystem::path BuiltAssetFolder() {
    return BuildBinFolder() / "assets";
}

}  // namespace test_support
