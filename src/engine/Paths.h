#pragma once
// The application's two per-user folders, process-wide: the persistent data folder (creations, settings)
// and the temporary cache folder (exports, previews, working copies). The app's --data and --cache options
// and the tests set them; until then they are the user's XDG folders. Nothing here creates a folder:
// whoever writes into one creates what it needs.
#include <filesystem>

namespace engine::Paths {

// $XDG_DATA_HOME/cubeharbor, else ~/.local/share/cubeharbor.
std::filesystem::path PersistentDataPath();
// $XDG_CACHE_HOME/cubeharbor, else ~/.cache/cubeharbor.
std::filesystem::path TemporaryCachePath();

// An empty path restores the default. Relative paths are made absolute against the current folder now,
// so a later change of folder does not move them.
void SetPersistentDataPath(const std::filesystem::path& path);
void SetTemporaryCachePath(const std::filesystem::path& path);

}  // namespace engine::Paths
