#pragma once
// Our scratch files and folders, and the folder moves that keep a kill at any moment harmless. Every
// scratch name is ".cubeharbor-<kind>-<pid>-<unique>": the process id lets a later run recognise what a
// killed run left behind and sweep it, without ever touching the scratch of a run that is still going,
// and the leading dot with our prefix keeps it out of every listing of creations. The name's length does
// not depend on the file it stands in for, so a long output name never fails for its temporary's sake.
//
// The kinds in use: "partial" (a file being written, OutputFile), "saving" (a creation being saved),
// "import" and "unpack" (a creation being made from a file), "set" (the files of a multi-file export),
// "removing" (a folder on its way out), "mcworld" (a world export's working copy).
#include <filesystem>
#include <string>
#include <string_view>

namespace formats {

// True for a name ScratchPath or MakeScratchFolder gives (of any kind).
bool IsScratchName(std::string_view name);

// A name in `folder` that did not exist a moment ago.
std::filesystem::path ScratchPath(const std::filesystem::path& folder, std::string_view kind);

// Creates a fresh scratch folder (mode 0700) in `parent`. Throws IOError.
std::filesystem::path MakeScratchFolder(const std::filesystem::path& parent, std::string_view kind);

// Gives a scratch folder the permissions of any new folder of the user's (0777 less the umask; it starts
// private) and renames it to `destination`, which must be absent or an empty folder. Throws IOError.
void PublishScratchFolder(const std::filesystem::path& scratch, const std::filesystem::path& destination);

// As PublishScratchFolder, but an existing `destination` folder is replaced whole: the two are exchanged
// in one step (renameat2), so at every moment `destination` is either all of the old or all of the new,
// and the old one is then removed as RemoveFolder does. Throws IOError (the old folder is kept).
void ReplaceWithScratchFolder(const std::filesystem::path& scratch, const std::filesystem::path& destination);

// Publishes a scratch folder at `destination` in place of the folder `replaced` (a save that gives a
// creation a new name): the two are exchanged, the new folder is renamed to `destination` and the old one
// removed, so at every moment exactly one of them is in the listing. Without exchange, or when `replaced`
// is gone, the new folder is published and then `replaced` removed. Returns where the new folder is:
// `destination`, or `replaced` when the last rename failed (it is saved all the same). Throws IOError
// with `replaced` as it was.
std::filesystem::path PublishScratchFolderReplacing(const std::filesystem::path& scratch,
                                                    const std::filesystem::path& replaced,
                                                    const std::filesystem::path& destination);

// Removes a folder with everything in it so that a kill part way never leaves a part of it under its
// name: it is renamed aside (a "removing" scratch name beside it) in one step, then deleted; what a kill
// leaves is swept later. Nothing happens when it is absent. Throws IOError when it cannot be moved.
void RemoveFolder(const std::filesystem::path& folder);

// Removes the scratch files and folders in `parent` whose process is gone: of one kind, or of every kind.
// Errors are ignored: sweeping is tidying, never a reason to fail.
void SweepStaleScratch(const std::filesystem::path& parent, std::string_view kind);
void SweepStaleScratch(const std::filesystem::path& parent);
// SweepStaleScratch(parent, kind), at most once per folder and kind in this process: for writers that
// sweep the folder they write into without paying for a listing at every file.
void SweepStaleScratchOnce(const std::filesystem::path& parent, std::string_view kind);

// Makes what was written into `folder` durable before it is published: one sync of its file system and
// of the folder itself, rather than one per file. Throws IOError.
void SyncFolder(const std::filesystem::path& folder);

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
    // ReplaceWithScratchFolder; afterwards nothing is left to remove.
    void Replace(const std::filesystem::path& destination);
    // PublishScratchFolderReplacing; afterwards nothing is left to remove.
    std::filesystem::path PublishReplacing(const std::filesystem::path& replaced,
                                           const std::filesystem::path& destination);

  private:
    std::filesystem::path path_;
};

}  // namespace formats
