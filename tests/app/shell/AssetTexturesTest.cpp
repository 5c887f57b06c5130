// Sprites by the names scene files give: a name that makes no asset path names no sprite, and a scene
// file naming one is refused like any missing sprite, never with an asset error escaping the loader.
#include <gtest/gtest.h>

#include <string>

#include "app/scenes/SceneRegistry.h"
#include "app/shell/AssetTextures.h"
#include "engine/Assets.h"
#include "engine/Scene.h"
#include "engine/scenefile/SceneFile.h"
#include "support/app/AppTestSupport.h"

namespace app::test {
namespace {

class AssetTexturesTest : public ::testing::Test {
  protected:
    AssetTexturesTest() { engine::Assets::SetRoot(BuiltAssetFolder()); }
    ~AssetTexturesTest() override { engine::Assets::SetRoot({}); }
};

TEST_F(AssetTexturesTest, ANameThatLeavesTheAssetFolderIsAMissingSprite) {
    ASSERT_TRUE(LoadSprite("Blocks/Stone")) << "a packaged sprite, for contrast";
    for (const std::string name : {"../x", "/etc/passwd", "Blocks/../../x", "a//b", "Blocks/."}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(LoadSprite(name));
        engine::Scene scene;
        try {
            engine::SceneFile::LoadText(
                scene,
                "<scene><object name='A'>\n<component type='Image' sprite='" + name + "'/></object></scene>",
                "Scenes/Bad.xml", SceneFileOptions());
            ADD_FAILURE() << "loaded";
        } catch (const engine::SceneFileError& e) {
            EXPECT_EQ(e.line(), 2);
            EXPECT_NE(std::string(e.what()).find("no sprite"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace app::test
