#pragma once
// A folder made beside its destination under a hidden name, filled by the caller and then renamed into
// place in one step; destroyed with everything in it unless it was moved. Imports use it so that a bad
// file leaves nothing behind.
#include <filesystem>

namespace formats {

class TemporaryFolder {
  public:
    // Throws IOError when the folder cannot be made.
    explicit TemporaryFolder(const std::filesystem::path& destination);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Renames the folder to `destination`, which must not exist or be empty. Throws IOError.
    void MoveTo(const std::filesystem::path& destination);

  private:
    std::filesystem::path path_;
};

}  // namespace formats
