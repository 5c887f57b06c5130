#pragma once
// On a desktop, a shared file is shown by opening its folder in the file manager ("xdg-open"). Tests and
// headless runs switch this off: SetRevealSharedFiles(false), or the environment variable
// CUBEHARBOR_REVEAL_SHARED_FILES=0; without either it is on exactly when there is a display (DISPLAY or
// WAYLAND_DISPLAY is set).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

inline constexpr const char* kRevealSharedFilesVariable = "CUBEHARBOR_REVEAL_SHARED_FILES";

// Whether this build has a file manager to show files in: a desktop's, not a phone's or the page's (where a
// saved file is downloaded, not kept in a folder the user sees).
bool HasFileManager();

// nullopt: back to the environment's decision.
void SetRevealSharedFiles(std::optional<bool> enabled);
bool RevealSharedFilesEnabled();

// The program and its arguments that show `file`: {"xdg-open", the file's folder made absolute}. Absolute,
// so no folder name can be read as an option.
std::vector<std::string> RevealCommand(const std::filesystem::path& file);

// When enabled and the file's folder exists, starts RevealCommand without a shell, its output discarded,
// and returns true; the child is reaped when it ends. A program that cannot be started is logged.
bool RevealInFileManager(const std::filesystem::path& file);

}  // namespace platform
