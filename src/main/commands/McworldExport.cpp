// The export format "mcworld": the creation as a Bedrock world archive that the game imports when opened.
// The world is built in a scratch cache folder of its own, so a running app's exports are not touched and
// nothing is left behind (what a killed run left is swept by the next); the archive reaches the
// destination only when complete.
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/headless/OpenedCreation.h"
#include "editing/BlockEditor.h"
#include "editing/Editor.h"
#include "engine/Paths.h"
#include "export/bedrock/LevelDBEditor.h"
#include "formats/Errors.h"
#include "formats/Scratch.h"
#include "main/CommandRegistry.h"
#include "storage/Database.h"
#include "storage/FileIO.h"

namespace {

namespace fs = std::filesystem;

// Points the temporary cache folder at a fresh folder for as long as it lives.
class ScratchCache {
  public:
    ScratchCache() : previous_(engine::Paths::TemporaryCachePath()) {
        formats::SweepStaleScratch(fs::temp_directory_path(), kScratchKind);
        path_ = formats::MakeScratchFolder(fs::temp_directory_path(), kScratchKind);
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
    static constexpr const char* kScratchKind = "mcworld";
    fs::path previous_;
    fs::path path_;
};

void Export(const fs::path& creationFolder, const fs::path& output) {
    const app::OpenedCreation creation(creationFolder, app::OpenedCreation::Meshes::Skip);
    // The stored preview becomes the world's icon, as when the main menu exports.
    std::optional<std::string> icon = Database::GetPreviewFilePath(creationFolder.string(), true);
    // Whatever is there is offered; the export takes only a real picture and warns about anything else.
    std::error_code error;
    if (!fs::exists(fs::symlink_status(*icon, error))) icon.reset();

    ScratchCache cache;
    LevelDBEditor world;
    const BlockEditor& blocks = *creation.editor().BlockEditor();
    const std::optional<std::string> archive =
        world.ExportToMCPE(icon, blocks.GetActiveBlocks(), blocks.Size());
    if (!archive) throw formats::IOError("the world archive could not be written");
    storage::CopyFileAtomically(*archive, output);
}

const bool registered = cli::RegisterExportFormat({"mcworld", ".mcworld", Export});

}  // namespace
