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

// Gives a scratch folder the permissions of any new folder of the user's (0777 less the umask; it starts
// private) and renames it to `destination`, which must be absent or an empty folder. Throws IOError.
void PublishScratchFolder(const std::filesystem::path& scratch, const std::filesystem::path& destination);

// Removes the scratch files and folders of this kind in `parent` whose process is gone. Errors are
// ignored: sweeping is tidying, never a reason to fail.
void SweepStaleScratch(const std::filesystem::path& parent, std::string_view kind);

// A scratch folder for as long as it lives: made in `parent` (after sweeping what gone runs left there),
// removed with everything in it unless published.
class ScratchFolder {
  public:
    ScratchFolder(const std::filesystem::path& parent, std::string_view kind);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // PublishScratchFolder; afterwards nothing is left to remove.
    void Publish(const std::filesystem::path& destination);

  private:
    std::filesystem::path path_;
};

}  // namespace formats
