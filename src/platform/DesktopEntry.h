#pragma once
// Telling a Linux desktop that Cubeharbor opens creation packages: a desktop entry
// ("cubeharbor.desktop", Exec=<the executable> %f, MimeType=application/x-cubeharbor-package) in
// <share>/applications and a MIME type for "*.mcharbor" in <share>/mime/packages, where <share> is
// $XDG_DATA_HOME or ~/.local/share. Written only when the user asks (`cubeharbor --install-desktop-entry`);
// afterwards the desktop's databases are refreshed with update-desktop-database and update-mime-database
// when those programs are there.
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

inline constexpr const char* kPackageMimeType = "application/x-cubeharbor-package";

std::string DesktopEntryText(const std::filesystem::path& executable);
std::string MimeTypeText();
// The user's share folder: $XDG_DATA_HOME when set and absolute, else <home>/.local/share (engine/Paths.h:
// $HOME, or the user database's home without it). Throws
// std::runtime_error when neither is known.
std::filesystem::path UserShareFolder();

// Writes both files (atomically) below `share` and returns their paths. Throws formats::IOError or
// std::filesystem errors when they cannot be written.
std::vector<std::filesystem::path> InstallDesktopEntry(const std::filesystem::path& share,
                                                       const std::filesystem::path& executable);

}  // namespace platform
