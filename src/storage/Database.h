#pragma once
// The creation store. Each creation is one folder holding "Data.brixmold" (blocks and shapes),
// "MetaData.xml" (name and description) and "Preview.png". Local creations live under pathLocalModels()
// in a folder named by their storage ID (the local time "yy-MM-dd HH-mm-ss", with "-1", "-2", ... added
// when taken); featured creations and unpacked packages are addressed by the absolute path of their
// folder instead, which the `absolutePath` flags say.
//
// Everything is static and runs on the caller's thread. The folders follow engine::Paths at each call,
// so a test or the app's --data option can move them before use. File and format problems propagate as
// formats::IOError and formats::FormatError; every write is atomic (temporary file, then rename), so a
// failed save leaves the earlier file as it was.
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "storage/CreationContent.h"

namespace Database {

inline constexpr const char* kBrixmoldFileName = "Data.brixmold";
inline constexpr const char* kMetaDataFileName = "MetaData.xml";
inline constexpr const char* kPreviewFileName = "Preview.png";
// A metadata file holds two short strings, a preview is a screen-sized PNG: larger files are not ours.
inline constexpr size_t kMaxMetaDataFileSize = size_t{1} << 20;
inline constexpr size_t kMaxPreviewFileSize = size_t{64} << 20;

// A creation's title and description. An absent field is written as no element and read back absent.
struct MetaData {
    std::optional<std::string> name;
    std::optional<std::string> description;
    bool operator==(const MetaData&) const = default;
};

// Folders: persistent data folder + "/Models", that + "/Local/", temporary cache folder + "/FeaturedModels/".
std::string pathModels();
std::string pathLocalModels();
std::string pathFeaturedModelsAndroid();

// With absolutePath false: pathLocalModels() + storageID + "/Data.brixmold" (and the others alike); with
// true: storageID + "/Data.brixmold". Plain concatenation, nothing checked.
std::string GetBrixmoldFilePath(const std::string& storageID, bool absolutePath);
std::string GetMetaDataFilePath(const std::string& storageID, bool absolutePath);
std::string GetPreviewFilePath(const std::string& storageID, bool absolutePath);

// --- Creating ---
// The local time used for new storage IDs; tests replace it. An empty function restores the clock.
using LocalTimeSource = std::function<std::tm()>;
LocalTimeSource SetLocalTimeSource(LocalTimeSource source);
// A fresh storage ID: the formatted local time, or it with "-n" for the first n whose folder is free.
std::string GetNewLocalStorageID();
// A fresh ID whose folder under pathLocalModels() has been created.
std::string NewLocalStorage();

// --- Saving (storage IDs of local creations; an ID must be one plain folder name) ---
// Moves the PNG at `source` to the creation's preview, replacing an existing one.
void SavePreview(const std::string& storageID, const std::string& source);
// Removes newStorageID's preview, then copies storageID's preview there if it has one.
void CopyPreview(const std::string& storageID, const std::string& newStorageID);
// Throws formats::FormatError when a field is not valid UTF-8 or holds a character XML cannot carry.
void SaveMetaData(const std::string& storageID, const MetaData& metaData);
// The same into a creation folder given by path (the folder must exist).
void SaveMetaDataToAbsolutePath(const std::string& folder, const MetaData& metaData);
// Writes the creation file. Shape points must already be in scene space.
void SaveBrixmoldFile(const std::string& storageID, std::span<const PositionBlock> blocks,
                      const Vector3i& size, std::span<const FreeformShape> freeforms);
// The same into a creation folder given by path (the folder must exist).
void SaveBrixmoldFileToAbsolutePath(const std::string& folder, std::span<const PositionBlock> blocks,
                                    const Vector3i& size, std::span<const FreeformShape> freeforms);

// --- Saving a whole creation, all or nothing ---
struct CreationToSave {
    MetaData metaData;
    std::span<const PositionBlock> blocks;
    Vector3i size;
    std::span<const FreeformShape> shapes;  // points in scene space
    // The preview: a rendered picture moved in, or else the preview of this storage ID copied when it
    // has one; with neither the folder gets none.
    std::optional<std::string> previewSource;
    std::optional<std::string> previewOf;
};
// Writes preview, metadata and creation file into a staging folder beside the store and moves it into
// place under a fresh storage ID, which it returns; with `replaces` (a plain save that re-stamps the
// creation's ID) it takes that folder's place in one step, and the old folder is removed. Until the move
// nothing in the store has changed: a failure part way (no space, the store's folder gone) removes the
// staging folder and throws formats::IOError or formats::FormatError with every saved folder as it was,
// and a kill at any moment leaves one whole creation listed (what it leaves besides is swept at start).
std::string SaveToNewLocalStorage(const CreationToSave& creation, const std::optional<std::string>& replaces);

// --- Reading ---
// Empty when the creation file does not exist; throws formats::FormatError (naming the file and the
// problem) when it is not a valid creation file.
std::optional<CreationContent> LoadBrixmoldFile(const std::string& storageID);
std::optional<CreationContent> LoadBrixmoldFileFromAbsolutePath(const std::string& path);
// Only the build volume of the creation file in that folder (its blocks walked over, not kept); none when
// the folder holds no creation file. Throws as LoadBrixmoldFileFromAbsolutePath does.
std::optional<Vector3i> LoadBrixmoldSizeFromAbsolutePath(const std::string& path);
// Empty when the metadata file does not exist; throws formats::FormatError for malformed XML or a
// document whose root is not "MetaData".
std::optional<MetaData> LoadMetaData(const std::string& storageID, bool absolutePath);
// The preview picture for the creations browser, which shows it as a sprite over the whole picture
// (pivot at the lower left, 100 pixels per unit); nullptr when there is no usable preview.
std::shared_ptr<engine::Image> loadSpriteFromFilePath(const std::string& storageID, bool absolutePath);
// The decoded picture, or nullptr when the file is missing or not a decodable image.
std::shared_ptr<engine::Image> LoadTexture(const std::string& filepath);

// --- Listing ---
// Names of the folders under pathLocalModels(), sorted; empty when the folder does not exist. The scratch
// folders of saves and imports under way, or of runs that were killed, are not creations and are left out.
std::vector<std::string> GetAllLocalStorageIDs();
// Removes what killed runs left in the store's folders and in the cache (their scratch files and folders,
// formats/Scratch.h); a run still going keeps its own. The app does this as it starts.
void SweepStaleScratch();
// The featured creations' folder names, as the packaged list "FeaturedModels/FeaturedModels.txt" gives
// them (one a line), in reverse order. Empty when the list is not packaged.
std::vector<std::string> GetAllFeaturedStorageIDs();
std::string GetAbsolutePathFromFeaturedStorageID(const std::string& featuredStorageID);

// --- Copying and deleting ---
// Copies a complete creation folder (all three files) into a new local creation; does nothing for a
// missing or incomplete folder. Returns the new storage ID, if one was made.
std::optional<std::string> CopyFromAbsolutePath(const std::string& path);
// Removes the three files and then the folder; a folder that holds anything else keeps that content and
// the call throws formats::IOError. A missing folder is only logged.
void DeleteLocalCreation(const std::string& storageID);
void DeleteAllLocalCreations();

// --- Java Edition worlds of a desktop user ---
// The Minecraft Java Edition "saves" folder of a user: "C:/Users/<user>/AppData/Roaming/.minecraft/saves"
// on Windows, "/Users/<user>/Library/Application Support/minecraft/saves" on macOS, and on Linux the
// user's home folder as the system's user database gives it + "/.minecraft/saves". None on other systems
// or for a user the system does not know. Throws formats::FormatError for a user name that is not a plain
// folder name.
std::optional<std::string> MinecraftSavesFolder(const std::string& user);
// Copies structure files (one, or the tiles of a large creation) into the "structures" folder of every
// world in the user's saves folder, each under its own file name, creating "structures" where missing.
// Inside the saves folder no symbolic link is followed: a world, a "structures" folder or a file that is
// a link, or a file that is not a regular one, is skipped with the reason, and so is a world whose copy
// fails; the others are written all the same. Nothing happens when there is no saves folder. Throws
// formats::IOError when the files cannot be read or the saves folder cannot be listed.
struct WorldCopies {
    std::vector<std::string> written;  // the files written
    std::vector<std::string> skipped;  // why each world left out was left out
};
WorldCopies CopyToMinecraftServer(std::span<const std::string> structureFiles, const std::string& user);

// --- Inbox (files other apps hand over on iOS) ---
// Unpacks the first package in the persistent data folder's "Inbox" into the cache, deletes every inbox
// file, and returns the unpacked folder; empty when the inbox is empty or unpacking failed.
std::optional<std::string> CheckInboxIOS();

}  // namespace Database
