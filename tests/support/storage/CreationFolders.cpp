/*
 * Produces a creation folder through the storage code's own save and encode functions, so tests
 * need no handwritten files.
 */
#include "support/storage/CreationFolders.h"

#include "storage/Database.h"
#include "storage/MetaDataXml.h"
#include "support/Files.h"

namespace test_support {

std::filesystem::path WriteCreationFolder(const std::filesystem::path& folder,
                                          const std::vector<PositionBlock>& blocks, int size,
                                          const std::optional<std::string>& name) {
    std::filesystem::create_directories(folder);
    Database::SaveBrixmoldFileToAbsolutePath(folder.string(), blocks, Vector3i(size, size, size), {});
    // Without a name no metadata file is written; an empty name still counts as one and gets a
    // file.
    if (name) WriteText(folder / "MetaData.xml", storage::EncodeMetaDataXml({name, std::nullopt}));
    return folder;
}

}  // namespace test_support
