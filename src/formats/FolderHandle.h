#pragma once
// A folder opened once and then used by names inside it, never following a symbolic link below it: for
// writing into a folder that holds files we do not own (the worlds of a game's saves folder), where a
// planted link must not send a write elsewhere, and a folder renamed meanwhile cannot redirect one.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

class FolderHandle {
  public:
    enum class Kind { Missing, File, Folder, Link, Other };

    // Opens the folder at `path` (links on the way to it are followed: that is where it is). Throws IOError.
    static FolderHandle Open(const std::filesystem::path& path);
    ~FolderHandle();
    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) = delete;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    // What `name` is, without following it.
    Kind KindOf(std::string_view name) const;
    // The names inside, sorted, "." and ".." left out. Throws IOError.
    std::vector<std::string> Names() const;
    // Opens the folder `name` inside, creating it first when `create`; a link or anything else than a
    // folder is refused with IOError.
    FolderHandle OpenFolder(std::string_view name, bool create) const;
    // Writes the file `name` inside atomically (an unnamed or scratch file renamed over it), unless
    // `name` is there as something else than a regular file (a link among them): IOError then.
    void WriteFile(std::string_view name, std::span<const uint8_t> bytes) const;

    const std::filesystem::path& Path() const { return path_; }

  private:
    FolderHandle(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
    [[noreturn]] void Fail(const std::string& what, std::string_view name, int error) const;

    int fd_ = -1;
    std::filesystem::path path_;  // for messages
};

}  // namespace formats
