#pragma once
// The application's two per-user folders, process-wide: the persistent data folder (creations, settings)
// and the temporary cache folder (exports, previews, working copies). The app's --data and --cache options
// and the tests set them; until then they are the user's XDG folders:
//   data   $XDG_DATA_HOME/cubeharbor, else <home>/.local/share/cubeharbor
//   cache  $XDG_CACHE_HOME/cubeharbor, else <home>/.cache/cubeharbor
// where a relative XDG variable is ignored (as the base-directory specification says) and <home> is $HOME
// when it is an absolute path, else the home the system's user database gives. Earlier versions named
// the data folder "Cubeharbor": an existing one of that name is renamed to "cubeharbor" the first time the
// default is needed (and kept in use as it is when it cannot be renamed), so no creation is left behind.
// A user without any home gets "data" and "cache" in a runtime folder of their own (RuntimeFolder).
// Nothing here creates a folder but that runtime folder: whoever writes into one creates what it needs.
#include <filesystem>
#include <optional>

namespace engine::Paths {

std::filesystem::path PersistentDataPath();
std::filesystem::path TemporaryCachePath();

// An empty path restores the default. Relative paths are made absolute against the current folder now,
// so a later change of folder does not move them.
void SetPersistentDataPath(const std::filesystem::path& path);
void SetTemporaryCachePath(const std::filesystem::path& path);

// The user's home as described above; none when neither $HOME nor the user database gives one.
std::optional<std::filesystem::path> UserHome();
// An XDG base folder: the variable when it holds an absolute path, else <home>/underHome; none without
// a home.
std::optional<std::filesystem::path> UserBaseFolder(const char* variable,
                                                    const std::filesystem::path& underHome);
// A folder of this user's alone for a user without a home: $XDG_RUNTIME_DIR/cubeharbor when that variable
// is absolute, else cubeharbor-<uid> in the system's temporary folder ($TMPDIR, /tmp), made private (0700)
// when missing. Throws std::runtime_error
// when the folder there is not a private folder of this user's, which nothing is written into.
std::filesystem::path RuntimeFolder();

}  // namespace engine::Paths
