// Saving and loading a creation's creation file and metadata file.
#include <filesystem>
#include <system_error>

#include "formats/Compression.h"
#include "formats/Errors.h"
#include "formats/Files.h"
#include "storage/CreationFile.h"
#include "storage/Database.h"
#include "storage/FolderNames.h"
#include "storage/MetaDataXml.h"

namespace Database {
namespace {

namespace fs = std::filesystem;

// The error_code overload gives false instead of throwing, so a path that cannot be examined
// counts as missing and the loaders below return an empty result for it.
bool FileExists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// Puts the file's path in front of a format problem, so the user learns which file is damaged.
template <class Decode>
auto DecodeFile(const std::string& path, Decode&& decode) {
    // Only FormatError is caught here; other exceptions, such as IOError, pass through unchanged.
    try {
        return decode();
    } catch (const formats::FormatError& error) {
        throw formats::FormatError(path + ": " + error.what());
    }
}

}  // namespace

void SaveMetaData(const std::string& storageID, const MetaData& metaData) {
    // The ID is joined to the store's path by plain concatenation, so it must be checked first:
    // one with separators or ".." could lead outside the store. The absolute-path variant makes no
    // such check.
    storage::ValidateFolderName(storageID, "storage ID");
    SaveMetaDataToAbsolutePath(pathLocalModels() + storageID, metaData);
}

void SaveMetaDataToAbsolutePath(const std::string& folder, const MetaData& metaData) {
    // Encoding finishes before the write starts, so text that XML cannot carry throws while the
    // earlier file is still untouched.
    const std::string xml = storage::EncodeMetaDataXml(metaData);
    formats::WriteFileAtomically(GetMetaDataFilePath(folder, true),
                                 std::span(reinterpret_cast<const uint8_t*>(xml.data()), xml.size()));
}

void SaveBrixmoldFile(const std::string& storageID, std::span<const PositionBlock> blocks,
                      const Vector3i& size, std::span<const FreeformShape> freeforms) {
    storage::ValidateFolderName(storageID, "storage ID");
    SaveBrixmoldFileToAbsolutePath(pathLocalModels() + storageID, blocks, size, freeforms);
}

void SaveBrixmoldFileToAbsolutePath(const std::string& folder, std::span<const PositionBlock> blocks,
                                    const Vector3i& size, std::span<const FreeformShape> freeforms) {
    // The argument is encoded before the call, so a block or shape that names nothing throws
    // before any file is written.
    formats::WriteFileAtomically(GetBrixmoldFilePath(folder, true),
                                 storage::EncodeCreationFile(blocks, size, freeforms));
}

std::optional<CreationContent> LoadBrixmoldFile(const std::string& storageID) {
    storage::ValidateFolderName(storageID, "storage ID");
    return LoadBrixmoldFileFromAbsolutePath(pathLocalModels() + storageID);
}

std::optional<CreationContent> LoadBrixmoldFileFromAbsolutePath(const std::string& path) {
    const std::string file = GetBrixmoldFilePath(path, true);
    if (!FileExists(file)) return std::nullopt;
    // An uncompressed file may be as large as the largest inflated document.
    const std::vector<uint8_t> bytes = formats::ReadFile(file, storage::kMaxCreationNbtSize);
    // The lambda runs before this function returns, so capturing the local bytes by reference is
    // sound.
    return DecodeFile(file, [&] { return storage::DecodeCreationFile(bytes); });
}

std::optional<Vector3i> LoadBrixmoldSizeFromAbsolutePath(const std::string& path) {
    const std::string file = GetBrixmoldFilePath(path, true);
    if (!FileExists(file)) return std::nullopt;
    // The whole compressed file is still read into memory; what this saves over a full load is the
    // list of blocks.
    const std::vector<uint8_t> bytes = formats::ReadFile(file, storage::kMaxCreationNbtSize);
    return DecodeFile(file, [&] { return storage::DecodeCreationFileSize(bytes); });
}

std::optional<MetaData> LoadMetaData(const std::string& storageID, bool absolutePath) {
    // With absolutePath set, storageID is a folder's full path, whose separators a check for one
    // plain folder name would refuse.
    if (!absolutePath) storage::ValidateFolderName(storageID, "storage ID");
    const std::string file = GetMetaDataFilePath(storageID, absolutePath);
    if (!FileExists(file)) return std::nullopt;
    const std::vector<uint8_t> bytes = formats::ReadFile(file, kMaxMetaDataFileSize);
    // An absent file gives an empty result above, while a malformed one throws from here with its
    // path in front.
    return DecodeFile(file, [&] { return storage::DecodeMetaDataXml(bytes); });
}

}  // namespace Database
