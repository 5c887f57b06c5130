// The export format "mcworld": the creation as a Bedrock world archive that the game imports when opened.
// The world is built in a scratch cache folder of its own, so a running app's exports are not touched and
// nothing is left behind; the archive reaches the destination only when complete.
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <system_error>

#include "app/CreationFolder.h"
#include "editing/BlockEditor.h"
#include "editing/Editor.h"
#include "engine/Paths.h"
#include "export/LevelDBEditor.h"
#include "formats/Errors.h"
#include "formats/Files.h"
#include "main/CommandRegistry.h"
#include "storage/Database.h"

namespace {

namespace fs = std::filesystem;

// Points the temporary cache folder at a fresh folder for as long as it lives.
class ScratchCache {
  public:
    ScratchCache() : previous_(engine::Paths::TemporaryCachePath()) {
        std::string pattern = (fs::temp_directory_path() / "cubeharbor-mcworld-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw formats::IOError("cannot create a scratch folder: " +
                                   std::error_code(errno, std::generic_category()).message());
        path_ = pattern;
        engine::Paths::SetTemporaryCachePath(path_);
    }
    ~ScratchCache() {
        engine::Paths::SetTemporaryCachePath(previous_);
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchCache(const ScratchCache&) = delete;
    ScratchCache& operator=(const ScratchCache&) = delete;

  private:
    fs::path previous_;
    fs::path path_;
};

void CopyIntoPlace(const fs::path& archive, const fs::path& output) {
    const fs::path partial = formats::TemporarySiblingPath(output);
    std::error_code error;
    fs::copy_file(archive, partial, error);
    if (!error) fs::rename(partial, output, error);
    if (error) {
        std::error_code ignored;
        fs::remove(partial, ignored);
        throw formats::IOError("cannot write " + output.string() + ": " + error.message());
    }
}

void Export(const fs::path& creationFolder, const fs::path& output) {
    const app::OpenedCreation creation(creationFolder, app::OpenedCreation::Meshes::Skip);
    // The stored preview becomes the world's icon, as when the main menu exports.
    std::optional<std::string> icon = Database::GetPreviewFilePath(creationFolder.string(), true);
    std::error_code error;
    if (!fs::is_regular_file(*icon, error)) icon.reset();

    ScratchCache cache;
    LevelDBEditor world;
    const BlockEditor& blocks = *creation.editor().BlockEditor();
    const std::optional<std::string> archive =
        world.ExportToMCPE(icon, blocks.GetActiveBlocks(), blocks.Size());
    if (!archive) throw formats::IOError("the world archive could not be written");
    CopyIntoPlace(*archive, output);
}

const bool registered = cli::RegisterExportFormat({"mcworld", ".mcworld", Export});

}  // namespace
