#pragma once
// The packaged asset reader: the files the app ships (featured and object models, the string table, the
// template world, ...), addressed by a relative path below one asset root folder. A path that is absolute
// or climbs out with ".." is refused, so outside input can never address a file elsewhere.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A refused asset path, or an asset that is missing or cannot be read. The message names the path.
class AssetError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace Assets {

// The folder "assets" next to the running executable (found through /proc/self/exe) until set.
std::filesystem::path Root();
// An empty path restores the default.
void SetRoot(const std::filesystem::path& root);

// Throws AssetError unless `relativePath` is a relative path without "..", "." or empty parts, with '/' as
// the separator. The empty path means the root itself.
void ValidatePath(std::string_view relativePath);
// Root() / relativePath, after ValidatePath.
std::filesystem::path Resolve(std::string_view relativePath);

// The whole file. Throws AssetError when it is missing, a folder, or unreadable.
std::vector<uint8_t> Read(std::string_view relativePath);
// True for a file or a folder.
bool Exists(std::string_view relativePath);
// The names of the files and folders directly inside a folder, sorted; empty when the folder is missing.
std::vector<std::string> List(std::string_view relativeFolder);

}  // namespace Assets
}  // namespace engine
