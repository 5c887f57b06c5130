// The preview picture: moved into place after the editor renders it, copied with a creation, decoded for
// the creations browser.
#include <filesystem>
#include <limits>
#include <system_error>

#include "formats/Errors.h"
#include "formats/Files.h"
#include "storage/Database.h"
#include "storage/FileIO.h"
#include "storage/FolderNames.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace Database {
namespace {

namespace fs = std::filesystem;

// Previews are screen-sized; anything far larger is not one of ours and would only cost memory.
constexpr int kMaxPreviewSide = 8192;
constexpr size_t kMaxPreviewFileSize = size_t{64} << 20;

std::shared_ptr<engine::Image> DecodePng(std::span<const uint8_t> bytes) {
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return nullptr;
    const auto length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) return nullptr;
    if (width <= 0 || height <= 0 || width > kMaxPreviewSide || height > kMaxPreviewSide) return nullptr;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (!pixels) return nullptr;
    auto image = std::make_shared<engine::Image>(width, height);
    std::copy(pixels, pixels + image->rgba.size(), image->rgba.begin());
    stbi_image_free(pixels);
    image->MarkChanged();
    return image;
}

}  // namespace

void SavePreview(const std::string& storageID, const std::string& source) {
    storage::ValidateFolderName(storageID, "storage ID");
    storage::MoveFileReplacing(source, GetPreviewFilePath(storageID, false));
}

void CopyPreview(const std::string& storageID, const std::string& newStorageID) {
    storage::ValidateFolderName(storageID, "storage ID");
    storage::ValidateFolderName(newStorageID, "storage ID");
    const std::string target = GetPreviewFilePath(newStorageID, false);
    std::error_code error;
    fs::remove(target, error);
    if (error) throw formats::IOError("cannot remove " + target + ": " + error.message());
    const std::string source = GetPreviewFilePath(storageID, false);
    if (fs::exists(source, error)) storage::CopyFileAtomically(source, target);
}

std::shared_ptr<engine::Image> LoadTexture(const std::string& filepath) {
    std::error_code error;
    if (!fs::is_regular_file(filepath, error)) return nullptr;
    try {
        return DecodePng(formats::ReadFile(filepath, kMaxPreviewFileSize));
    } catch (const formats::IOError&) {
        return nullptr;  // unreadable counts as undecodable: the browser shows the creation without it
    }
}

std::shared_ptr<engine::Image> loadSpriteFromFilePath(const std::string& storageID, bool absolutePath) {
    return LoadTexture(GetPreviewFilePath(storageID, absolutePath));
}

}  // namespace Database
