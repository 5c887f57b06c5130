#pragma once
// Swapping two names in one step, which lets a folder be replaced whole with no moment where neither the
// old nor the new one is there. Not every file system (nor the page's) can: callers fall back to
// renaming the old folder aside first.
namespace formats {

// Exchanges what the two paths name. 0, or -1 with errno (ENOSYS or EINVAL where the file system cannot).
int ExchangeNames(const char* first, const char* second);

}  // namespace formats
