#pragma once
// The few file-system steps storage needs beyond formats/Files.h, each with an IOError naming the path.
#include <filesystem>

namespace storage {

// Copies a file's bytes to `to` through formats::WriteFileAtomically.
void CopyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to);

// Moves a file, replacing the target; across file systems it copies atomically and removes the source.
void MoveFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// create_directories.
void CreateFolders(const std::filesystem::path& folder);

// Removes a file or a folder with everything in it; nothing when absent.
void RemoveAll(const std::filesystem::path& path);

}  // namespace storage
