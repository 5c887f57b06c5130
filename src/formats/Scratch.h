#pragma once
// Names of our own scratch files and folders: ".cubeharbor-<kind>-<pid>-<unique>". The process id in the
// name lets a later run recognise what a killed run left behind and sweep it, without ever touching the
// scratch of a run that is still going. The name's length does not depend on the file it stands in for, so
// a long output name never fails for its temporary's sake.
#include <filesystem>
#include <string>
#include <string_view>

namespace formats {

// A name in `folder` that did not exist a moment ago.
std::filesystem::path ScratchPath(const std::filesystem::path& folder, std::string_view kind);

// Creates a fresh scratch folder (mode 0700) in `parent`. Throws IOError.
std::filesystem::path MakeScratchFolder(const std::filesystem::path& parent, std::string_view kind);

// Removes the scratch files and folders of this kind in `parent` whose process is gone. Errors are
// ignored: sweeping is tidying, never a reason to fail.
void SweepStaleScratch(const std::filesystem::path& parent, std::string_view kind);

}  // namespace formats
