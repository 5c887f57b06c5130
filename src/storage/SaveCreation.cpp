// Saving a creation as one step: the files are made in a staging folder and the folder is moved into the
// store only when all of them are complete.
#include <filesystem>
#include <system_error>

#include "formats/Errors.h"
#include "formats/Files.h"
#include "formats/Scratch.h"
#include "storage/Database.h"
#include "storage/FolderNames.h"

namespace Database {
namespace {

namespace fs = std::filesystem;

// The kind of the staging folder's scratch name, so the sweep at start knows what a killed save left.
constexpr const char* kStagingKind = "saving";

void StagePreview(const CreationToSave& creation, const std::string& folder) {
    const std::string target = GetPreviewFilePath(folder, true);
    if (creation.previewSource) {
        formats::MoveFileReplacing(*creation.previewSource, target);
    } else if (creation.previewOf) {
        const std::string source = GetPreviewFilePath(*creation.previewOf, false);
        std::error_code error;
        if (fs::exists(source, error)) formats::CopyFileAtomically(source, target);
    }
}

}  // namespace

std::string SaveToNewLocalStorage(const CreationToSave& creation,
                                  const std::optional<std::string>& replaces) {
    if (replaces) storage::ValidateFolderName(*replaces, "storage ID");
    if (creation.previewOf) storage::ValidateFolderName(*creation.previewOf, "storage ID");
    formats::CreateFolders(pathLocalModels());
    // Beside the store's folder (the same file system, so the move is a rename), out of its listing.
    formats::ScratchFolder staging(pathModels(), kStagingKind);
    const std::string folder = staging.Path().string();
    StagePreview(creation, folder);
    SaveMetaDataToAbsolutePath(folder, creation.metaData);
    SaveBrixmoldFileToAbsolutePath(folder, creation.blocks, creation.size, creation.shapes);

    const std::string storageID = GetNewLocalStorageID();
    if (!replaces) {
        staging.Publish(pathLocalModels() + storageID);
        return storageID;
    }
    // The new folder takes the old one's place in one step and then its new name; the old one leaves as a
    // scratch folder. A kill at any moment leaves one whole creation in the list, never two or a half.
    const fs::path published =
        staging.PublishReplacing(pathLocalModels() + *replaces, pathLocalModels() + storageID);
    return published.filename().string();
}

}  // namespace Database
