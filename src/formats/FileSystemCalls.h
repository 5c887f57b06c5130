#pragma once
// The two Linux calls the scratch folders rely on that not every system has (the page's file system has
// neither): each says when it cannot, and callers fall back.
namespace formats {

// Exchanges what the two paths name in one step, which lets a folder be replaced whole with no moment
// where neither the old nor the new one is there. 0, or -1 with errno (ENOSYS or EINVAL where the file
// system cannot; callers then rename the old folder aside first).
int ExchangeNames(const char* first, const char* second);

// Writes out everything of the file system that holds the open file `fd` (one flush for a folder of many
// files). 0, or -1 with errno.
int SyncFileSystem(int fd);

}  // namespace formats
