#pragma once
// The Linux-only file system calls of the scratch folders, behind one seam so that the browser build,
// whose C library has neither, has its own (web/LinuxFileCalls.cpp). Both return 0, or -1 with errno set.
#include <filesystem>

namespace formats {

// Swaps what two paths name in one step (renameat2 with RENAME_EXCHANGE): a kill leaves one or the other,
// never neither. EINVAL or ENOSYS where the file system has no exchange; callers then take two renames.
int ExchangePaths(const std::filesystem::path& a, const std::filesystem::path& b);

// Writes out everything of the file system that holds the open file `fd` (syncfs).
int SyncFileSystem(int fd);

}  // namespace formats
