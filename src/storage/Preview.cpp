// The preview picture: moved into place after the editor renders it, copied with a creation, decoded for
// the creations browser.
#include <filesystem>
#include <system_error>

#include "engine/ImageCodec.h"
#include "formats/Errors.h"
#include "formats/Files.h"
#include "storage/Database.h"
#include "storage/FolderNames.h"

namespace Database {
namespace {

namespace fs = std::filesystem;

}  // namespace

// The ID is checked before it becomes part of a path. The source file is moved, so it no longer
// exists at its old place afterwards.
void SavePreview(const std::string& storageID, const std::string& source) {
    storage::ValidateFolderName(storageID, "storage ID");
    formats::MoveFileReplacing(source, GetPreviewFilePath(storageID, false));
}

void CopyPreview(const std::string& storageID, const std::string& newStorageID) {
    storage::ValidateFolderName(storageID, "storage ID");
    storage::ValidateFolderName(newStorageID, "storage ID");
    const std::string target = GetPreviewFilePath(newStorageID, false);
    std::error_code error;
    // Removing the target first means that copying a creation without a picture leaves the new one
    // without a picture too, not with a stale one. A target that does not exist sets no error
    // here, so only a real failure throws.
    fs::remove(target, error);
    if (error) throw formats::IOError("cannot remove " + target + ": " + error.message());
    const std::string source = GetPreviewFilePath(storageID, false);
    if (fs::exists(source, error)) formats::CopyFileAtomically(source, target);
}

std::shared_ptr<engine::Image> LoadTexture(const std::string& filepath) {
    std::error_code error;
    // A missing file, a folder or a failed status query all end here as null, before a read is
    // tried.
    if (!fs::is_regular_file(filepath, error)) return nullptr;
    try {
        // The read is bounded by kMaxPreviewFileSize. Only codec and I/O errors turn into null
        // below; other exceptions reach the caller.
        return std::make_shared<engine::Image>(
            engine::ImageCodec::DecodePng(formats::ReadFile(filepath, kMaxPreviewFileSize)));
    } catch (const engine::ImageCodecError&) {
        return nullptr;  // the browser shows the creation without a picture
    } catch (const formats::IOError&) {
        return nullptr;
    }
}

std::shared_ptr<engine::Image> loadSpriteFromFilePath(const std::string& storageID, bool absolutePath) {
    return LoadTexture(GetPreviewFilePath(storageID, absolutePath));
}

}  // namespace Database
