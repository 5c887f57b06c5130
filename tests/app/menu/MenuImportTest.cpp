// The menu's import of a model file run in process: the work behind the busy box, the toast that names
// the new creation, and Cancel, which leaves no creation behind.
#include <gtest/gtest.h>

#include "app/shell/BusyPanel.h"
#include "app/shell/Toast.h"
#include "export/voxel/VoxExport.h"
#include "support/app/InProcessMenu.h"

namespace app::test {
namespace {

class MenuImportTest : public InProcessMenu {
  protected:
    // A voxel model of a `size` cube, every other cell filled: a model that takes a while to import.
    fs::path Model(const std::string& name, int size) {
        std::vector<PositionBlock> blocks;
        for (int x = 0; x < size; ++x)
            for (int y = 0; y < size; ++y)
                for (int z = 0; z < size; ++z)
                    if ((x + y + z) % 2 == 0) blocks.emplace_back(ColorCode::Stone, x, y, z);
        const fs::path file = folder / name;
        ExporterImporter::WriteVoxFile(file, blocks, size);
        return file;
    }
    void FramesUntilIdle(int limit = 600) {
        BusyPanel* busy = BusyPanel::Of(Scene());
        for (int i = 0; i < limit && busy->IsShowing(); ++i) {
            engine::WaitedWork::WaitUntilDone(std::chrono::seconds(30));
            Frames(1);
        }
    }
};

TEST_F(MenuImportTest, AnImportedModelJoinsTheListAndTheToastNamesIt) {
    menu->ImportFile(Model("Tower.vox", 12).string());
    FramesUntilIdle();
    ASSERT_EQ(LocalCreations(folder.Path()).size(), 1u);
    const Toast* toast = Toast::Of(Scene());
    EXPECT_TRUE(toast->IsShowing());
    EXPECT_EQ(toast->message().title, "Imported");
    EXPECT_EQ(toast->message().detail, "Tower");
}

TEST_F(MenuImportTest, CancelLeavesNoCreationBehind) {
    menu->ImportFile(Model("Big.vox", 96).string());
    BusyPanel* busy = BusyPanel::Of(Scene());
    ASSERT_TRUE(busy->IsBlocking()) << "the import is under way behind the busy box";
    busy->CancelClicked();
    FramesUntilIdle();
    EXPECT_TRUE(LocalCreations(folder.Path()).empty());
    EXPECT_EQ(Toast::Of(Scene())->message().title, "Stopped, nothing saved");
}

}  // namespace
}  // namespace app::test
