#pragma once
// Swaps what two paths name in one step (Linux's renameat2 with RENAME_EXCHANGE): a kill leaves one or
// the other, never neither. Returns 0, or -1 with errno set; EINVAL or ENOSYS where the file system or
// platform has no exchange (the browser's), which callers answer with two renames.
#include <filesystem>

namespace formats {

int ExchangePaths(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace formats
