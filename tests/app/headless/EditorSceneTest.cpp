// The editor scene built in code: the names, layers, tags and references the components rely on, and
// loading a creation folder into it.
#include <gtest/gtest.h>

#include <fstream>

#include "app/editor_panel/MinecraftGUI.h"
#include "app/headless/EditorScene.h"
#include "app/headless/OpenedCreation.h"
#include "app/shell/AssetTextures.h"
#include "editing/ActivitySurface.h"
#include "editing/ActivitySurfaces.h"
#include "editing/BlockEditor.h"
#include "editing/CameraControl.h"
#include "editing/Creation.h"
#include "editing/Editor.h"
#include "editing/SurfaceHandle.h"
#include "editing/UserInput.h"
#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Layers.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "formats/Errors.h"
#include "freeform/FreeformEditor.h"
#include "model/BlockChunk.h"
#include "model/BlockMatrix.h"
#include "model/Geometry.h"
#include "model/Showcase.h"
#include "storage/Database.h"
#include "support/app/AppTestSupport.h"

namespace app::test {
namespace {

// Looks the path up from the Creation object, with a slash between parent and child. A missing
// object throws with its path in the message, so callers can use the returned reference without a
// null check.
engine::GameObject& Find(const EditorScene& s, const char* path) {
    engine::Transform* t = s.root().transform().Find(path);
    if (!t) throw std::runtime_error(std::string("no object ") + path);
    return t->gameObject();
}

// No frame is run here: the names, layers and references must all be in place as soon as the
// constructor returns.
TEST(EditorScene, TheCreationTreeCarriesTheNamesLayersAndReferencesOfTheSceneData) {
    EditorScene s;
    EXPECT_EQ(s.scene().name(), "Editor");
    EXPECT_EQ(s.root().name, "Creation");
    EXPECT_EQ(s.root().GetComponent<Creation>(), &s.creation());
    EXPECT_EQ(s.root().GetComponent<Editor>(), &s.editor());
    EXPECT_EQ(s.creation().Editor(), &s.editor());
    EXPECT_EQ(s.creation().Showcase(), &s.showcase());
    // This lookup takes no scene argument, so the scene must have made its own root the current
    // creation.
    EXPECT_EQ(Utilities::CurrentCreationTransform(), &s.root().transform());

    engine::GameObject& blocks = Find(s, "Blocks");
    EXPECT_EQ(blocks.layer, engine::Layers::Blocks);
    EXPECT_EQ(s.editor().BlockEditor(), blocks.GetComponent<BlockEditor>());
    EXPECT_EQ(s.blockEditor().BlockMatrix(), &s.matrix());
    EXPECT_EQ(s.blockEditor().Size(), EditorScene::kNewBuildSize);
    EXPECT_EQ(s.blockEditor().TemporaryBlockMatrix(),
              Find(s, "Temporary Blocks").GetComponent<BlockMatrix>());
    EXPECT_EQ(Find(s, "Temporary Blocks").layer, engine::Layers::IgnoreRaycast);
    for (const BlockChunk* chunk : blocks.GetComponentsInChildren<BlockChunk>()) {
        EXPECT_EQ(chunk->gameObject().layer, engine::Layers::Blocks);
        // An assertion, not an expectation, because the lines below dereference both materials.
        ASSERT_TRUE(chunk->DefaultMaterial && chunk->TransparentMaterial);
        EXPECT_EQ(chunk->DefaultMaterial->shader, "Chunk");
        EXPECT_EQ(chunk->DefaultMaterial->texture, kBlockAtlasTexture);
        // Opaque and transparent blocks share one atlas texture; the two materials are told apart
        // by this flag.
        EXPECT_FALSE(chunk->DefaultMaterial->transparent);
        EXPECT_TRUE(chunk->TransparentMaterial->transparent);
        EXPECT_EQ(chunk->TransparentMaterial->texture, kBlockAtlasTexture);
    }

    engine::GameObject& freeform = Find(s, "Freeform");
    EXPECT_EQ(freeform.layer, engine::Layers::Freeform);
    EXPECT_EQ(s.editor().FreeformEditor(), freeform.GetComponent<FreeformEditor>());

    const ActivitySurfaces* surfaces = s.editor().ActivitySurfaces();
    ASSERT_NE(surfaces, nullptr);
    EXPECT_EQ(&surfaces->gameObject(), &Find(s, "Activity Surfaces"));
    for (const char* name : {"Free Surface", "Axis Surface X", "Axis Surface Y", "Axis Surface Z"}) {
        const engine::GameObject& plane = Find(s, (std::string("Activity Surfaces/") + name).c_str());
        EXPECT_EQ(plane.layer, engine::Layers::IgnoreRaycast) << name;
        // The planes exist from the start but stay hidden until they are shown.
        EXPECT_FALSE(plane.GetComponent<ActivitySurface>()->Visible()) << name;
    }
    EXPECT_EQ(surfaces->FreeSurface()->gameObject().name, "Free Surface");
    for (const auto* handles :
         {&surfaces->surfaceHandlesX, &surfaces->surfaceHandlesY, &surfaces->surfaceHandlesZ}) {
        // The size is asserted first because front() on an empty list is undefined behaviour.
        ASSERT_EQ(handles->size(), 1u);
        EXPECT_EQ(handles->front()->gameObject().layer, engine::Layers::SceneGUI);
        EXPECT_NE(handles->front()->rail, nullptr);
    }

    const Showcase& showcase = s.showcase();
    EXPECT_EQ(showcase.gameObject().name, "Showcase");
    ASSERT_NE(showcase.baseBox, nullptr);
    EXPECT_NE(showcase.baseBox->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(showcase.baseBox->GetComponent<engine::MeshRenderer>(), nullptr) << "the base is never drawn";
    ASSERT_NE(showcase.glassBox, nullptr);
    const auto* glass = showcase.glassBox->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(glass, nullptr);
    for (const auto& material : glass->materials) EXPECT_TRUE(material->transparent);
    ASSERT_NE(showcase.ground, nullptr);
    EXPECT_EQ(showcase.ground->Size(), EditorScene::kNewBuildSize);
    // The ground's top layer, y = size - 1, lies directly under the creation's layer y = 0. With a
    // size of 10 that is y = 9 in the ground, which the matrix reaches below as its own y = -1.
    EXPECT_EQ(showcase.ground->GetColorCode(3, EditorScene::kNewBuildSize - 1, 3), ColorCode::GrassBlock);
    EXPECT_EQ(s.matrix().GetColorCode(3, -1, 3, true), ColorCode::GrassBlock)
        << "ground and matrix are siblings";

    EXPECT_EQ(engine::Camera::main(), &s.camera());
    EXPECT_EQ(s.camera().gameObject().tag, "MainCamera");
    EXPECT_EQ(s.camera().GetComponent<CameraControl>(), &s.cameraControl());
    EXPECT_EQ(s.cameraControl().DirectionalLight(), &s.light());
    EXPECT_EQ(s.light().gameObject().name, "Directional Light Diagonal");
    EXPECT_EQ(s.cameraControl().showcaseBase, showcase.baseBox);
    EXPECT_EQ(s.cameraControl().showcaseGround, &showcase.ground->gameObject());
    EXPECT_EQ(s.userInput().creation, &s.creation());
    ASSERT_NE(s.scene().Find("Sky"), nullptr);
    EXPECT_TRUE(s.scene().Find("Sky")->transform().IsChildOf(s.camera().transform()))
        << "the sky stays upright";
}

TEST(EditorScene, ThePanelIsTheInputHandlersTargetAndBuildsBothPickers) {
    // The asset root is global and is needed only while the scene is built. It is cleared again
    // before the first check, so an assertion that returns early cannot leave it set for later
    // tests.
    engine::Assets::SetRoot(BuiltAssetFolder());
    EditorScene s;
    MinecraftGUI& panel = *s.scene().FindObjectOfType<MinecraftGUI>();
    engine::Assets::SetRoot({});
    EXPECT_EQ(s.userInput().minecraftGUI, &panel.gameObject());
    for (const char* name : UserInput::kToolButtonNames) EXPECT_TRUE(s.scene().Find(name)) << name;
    for (const char* name : MinecraftGUI::ToolButtonNames()) EXPECT_TRUE(s.scene().Find(name)) << name;
    // Every kind but Clear has its picker button with its packaged picture.
    for (int code = 1; code < kColorCodeCount; ++code) {
        const std::string kind(ColorCodeName(static_cast<ColorCode>(code)));
        engine::GameObject* button = s.scene().Find("BlockButton" + kind);
        ASSERT_NE(button, nullptr) << kind;
        // The picture sits on the button's first child, so the order of the button's children
        // matters here.
        EXPECT_TRUE(button->transform().GetChild(0).gameObject().GetComponent<engine::ui::Image>()->sprite)
            << kind;
    }
    // Placeholders fill each group's last row of six: 12, 7, 18, 16, 17, 17, 16 kinds.
    int placeholders = 0;
    // The search serves as a walk over the scene: the predicate never accepts an object, so it
    // does not stop early, and each matching name adds one to the count.
    s.scene().FindFirst([&](const engine::GameObject& o) {
        placeholders += o.name == "BlockPlaceholder";
        return false;
    });
    // A group needs as many placeholders as its last row lacks: 7 kinds leave 1 in the second row,
    // so 5 are added, while 16 leave 4 in the third, so 2 are added. Full rows, as with 12 or 18,
    // need none. The sum is 11, and it changes whenever a kind is added to a group.
    EXPECT_EQ(placeholders, 0 + 5 + 0 + 2 + 1 + 1 + 2);
    EXPECT_NE(s.scene().Find("TreePackOak"), nullptr);
    EXPECT_NE(s.scene().Find("MonsterPackTheDentist"), nullptr);

    // The panel's calls must arrive in the editor at once, since no frame is run between a
    // selection and its check.
    panel.HandleToolSelection(1);
    EXPECT_EQ(s.editor().SelectedTool(), Editor::Tool::EraseBlocks);
    panel.SetShowingBlockType(nullptr, ColorCode::Glass);
    EXPECT_EQ(s.editor().SelectedColorCode, ColorCode::Glass);
    panel.HandleDrawSizeSelection(7);
    EXPECT_EQ(s.editor().BlockBrushRadius, 7);
    // Going back to 0 after 7 shows that 0 is a size of its own and is not ignored as unset.
    panel.HandleDrawSizeSelection(0);
    EXPECT_EQ(s.editor().BlockBrushRadius, 0);
}

TEST(EditorScene, LoadingACreationFolderReplacesTheBlocksAndBuildSizeWithoutUndoSteps) {
    TempFolder dir;
    EditorScene s;
    // This block is not in the folder, so it would turn up in the list below if loading merged the
    // blocks instead of replacing them.
    s.matrix().SetColorCode(1, 1, 1, ColorCode::Dirt);
    // Glass is stored before water, and its coordinate 9 is the last cell of a build of size 10.
    const fs::path folder = WriteCreationFolder(
        dir / "c", {{ColorCode::Stone, 0, 0, 0}, {ColorCode::Glass, 9, 3, 9}, {ColorCode::Water, 2, 1, 7}},
        10);
    ASSERT_TRUE(s.editor().Load(folder.string(), true));
    // Load alone does not resize the ground, so this frame has to come before the check of its
    // size.
    s.Frame(0.0f);
    EXPECT_EQ(s.blockEditor().Size(), 10);
    // The comparison depends on order: the blocks come back in the matrix's order, not in the
    // order they were stored. All three coordinates rise from block to block, so the list does not
    // depend on which axis is walked first.
    EXPECT_EQ(s.blockEditor().GetActiveBlocks(),
              (std::vector<PositionBlock>{
                  {ColorCode::Stone, 0, 0, 0}, {ColorCode::Water, 2, 1, 7}, {ColorCode::Glass, 9, 3, 9}}));
    // A load must not be something the user can undo, so the action stack stays empty.
    EXPECT_EQ(s.editor().actionStack().Count(), 0);
    EXPECT_EQ(s.showcase().ground->Size(), 10) << "the ground follows on the next frame";
}

TEST(EditorScene, LoadingTubesRebuildsThemThroughTheFreeformEditor) {
    TempFolder dir;
    fs::create_directories(dir / "t");
    Database::FreeformShape tube;
    tube.colorCode = ColorCode::ConcreteBlue;
    tube.polylinePoints = {{{-0.5f, 0, 0}, 0.05f}, {{0, 0.2f, 0}, 0.05f}, {{0.5f, 0.3f, 0.1f}, 0.06f}};
    // The tube is written straight into the folder that is loaded below, and it is the only shape
    // there, so exactly one is expected back.
    Database::SaveBrixmoldFileToAbsolutePath((dir / "t").string(), {}, {16, 16, 16}, std::vector{tube});
    EditorScene s;
    ASSERT_TRUE(s.editor().Load((dir / "t").string(), true));
    s.Frame(0.0f);
    const auto* tubes = s.root().GetComponentInChildren<FreeformEditor>();
    ASSERT_EQ(tubes->Shapes().size(), 1u);
    // The tubes are rebuilt through the same editor the user draws with, yet the rebuilding must
    // not be recorded as undo steps.
    EXPECT_EQ(s.editor().actionStack().Count(), 0);
}

// Failure has two forms: a missing folder makes Load return false, while a file that cannot be
// accepted throws FormatError. Callers have to handle both, and either way the editor ends up
// empty at its former size.
TEST(EditorScene, AFolderThatIsNoCreationLeavesAnEmptyEditorOfTheSameSize) {
    TempFolder dir;
    EditorScene s;
    // Runs after each failure on the same scene, so every load also starts from what the failed
    // one before it left behind.
    const auto keepsEmpty = [&](const char* what) {
        EXPECT_EQ(s.blockEditor().Size(), EditorScene::kNewBuildSize) << what;
        EXPECT_TRUE(s.blockEditor().GetActiveBlocks().empty()) << what;
    };
    // Without a block to begin with, the first check would pass even if a failed load left the old
    // creation standing.
    s.matrix().SetColorCode({1, 1, 1}, ColorCode::Stone);
    EXPECT_FALSE(s.editor().Load((dir / "missing").string(), true));
    keepsEmpty("missing");
    fs::create_directories(dir / "broken");
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(dir / "broken" / "Data.brixmold") << "garbage";
    EXPECT_THROW(s.editor().Load((dir / "broken").string(), true), formats::FormatError);
    keepsEmpty("broken");
    // The sizes tried are zero and one more than the largest allowed. Each gets a folder of its
    // own, and its content is otherwise a well-formed creation, so the size alone has to cause the
    // refusal.
    for (int size : {0, BlockEditor::kMaxBuildSize + 1}) {
        const fs::path folder =
            WriteCreationFolder(dir / ("size" + std::to_string(size)), {{ColorCode::Stone, 0, 0, 0}}, size);
        EXPECT_THROW(s.editor().Load(folder.string(), true), formats::FormatError) << size;
        keepsEmpty("odd size");
    }
}

}  // namespace
}  // namespace app::test
