/*
 * Builds the table that turns names in scene files into components, fields, operations and
 * generated meshes. Build collects the engine's own components first, then those of the creation,
 * then those of the screens, and SceneRegistry keeps the result for the life of the process.
 * SceneFileOptions hands that registry to the scene file loader together with a sprite lookup. The
 * names are plain strings that the compiler cannot check against the files, so a renamed entry has
 * to be changed in both places.
 */
#include "app/SceneRegistry.h"

#include "app/ARViewerGUI.h"
#include "app/AssetTextures.h"
#include "app/AttentionIcon.h"
#include "app/Clouds.h"
#include "app/CreationCellButton.h"
#include "app/CreationPanel.h"
#include "app/CreationsScrollView.h"
#include "app/EditorPanel.h"
#include "app/GridContentScript.h"
#include "app/Language.h"
#include "app/LocalizationUIText.h"
#include "app/Menu.h"
#include "app/MinecraftGUI.h"
#include "app/NetworkCall.h"
#include "app/OnBoardingEditor.h"
#include "app/ScaleIndicator.h"
#include "app/SceneMeshes.h"
#include "app/SoundEffects.h"
#include "app/SwipeControl.h"
#include "app/UserSettings.h"
#include "app/Utilities.h"
#include "editing/ActivitySurface.h"
#include "editing/ActivitySurfaces.h"
#include "editing/BlockEditor.h"
#include "editing/CameraControl.h"
#include "editing/Creation.h"
#include "editing/Editor.h"
#include "editing/SurfaceHandle.h"
#include "editing/UserInput.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "freeform/FreeformEditor.h"
#include "model/BlockMatrix.h"
#include "model/Palette.h"
#include "model/Showcase.h"

namespace engine {

// Operation arguments of the editor panel, written by their names: "DrawBlocks", "Stone".
template <>
struct FieldParser<Editor::Tool> {
    // The strings are what scene files contain, so they stay fixed even if an enumerator is
    // renamed. The table is built on the first call and reused. A new tool needs a line here
    // before a scene file can name it.
    static Editor::Tool Parse(const FieldValue& v) {
        static const std::vector<std::pair<std::string, Editor::Tool>> tools = {
            {"None", Editor::Tool::None},
            {"DrawBlocks", Editor::Tool::DrawBlocks},
            {"EraseBlocks", Editor::Tool::EraseBlocks},
            {"PaintBlocks", Editor::Tool::PaintBlocks},
            {"MountainBuilder", Editor::Tool::MountainBuilder},
            {"MountainBreaker", Editor::Tool::MountainBreaker},
            {"ExtrudeBlocks", Editor::Tool::ExtrudeBlocks},
            {"FillBlocks", Editor::Tool::FillBlocks},
            {"MoveBlocks", Editor::Tool::MoveBlocks},
            {"CopyBlocks", Editor::Tool::CopyBlocks},
            {"RotateBlocks", Editor::Tool::RotateBlocks},
            {"Eyedropper", Editor::Tool::Eyedropper},
            {"DrawObject", Editor::Tool::DrawObject},
        };
        return v.Enum(tools);
    }
};

// Both parsers stand ahead of RegisterScreens, which needs them for SelectTool and SelectKind: a
// specialisation has to be declared before its first use.
template <>
struct FieldParser<ColorCode> {
    static ColorCode Parse(const FieldValue& v) {
        const std::optional<ColorCode> code = ParseColorCode(v.text());
        // Fail must not return, because the next line reads the value without another check. The
        // message repeats the text that was not recognised.
        if (!code) v.Fail("no block kind \"" + v.text() + "\"");
        return *code;
    }
};

}  // namespace engine

namespace app {
namespace {

// Covers the components that EditorScene also puts together in code. A link added to one of them
// has to be set there and registered here, or scenes from the two sources will differ. A leading
// :: picks the global class from inside namespace app.
void RegisterCreation(engine::ComponentRegistry& r) {
    r.Register<Palette>("Palette");
    r.Register<::Creation>("Creation")
        .Field("editor", &::Creation::editor)
        .Field("showcase", &::Creation::showcase);
    // Most fields are bound straight to a member. freeformEditor goes through a setter instead,
    // which asks the value for a FreeformEditor by its concrete type. The operations are methods
    // that a scene file can attach to a control by name.
    r.Register<::Editor>("Editor")
        .Field("blockEditor", &::Editor::blockEditor)
        .Field("activitySurfaces", &::Editor::activitySurfaces)
        .Field("freeformEditor",
               [](::Editor& e, const engine::FieldValue& v) {
                   e.freeformEditor = v.ComponentOf<FreeformEditor>();
               })
        .Field("SaveButton", &::Editor::SaveButton)
        .Field("SaveButtonNoQuit", &::Editor::SaveButtonNoQuit)
        .Field("SaveAsButtonNoQuit", &::Editor::SaveAsButtonNoQuit)
        .Field("ChangeNameButton", &::Editor::ChangeNameButton)
        .Operation("Save", &::Editor::Save)
        .Operation("LoadMenuScene", &::Editor::LoadMenuScene)
        .Operation("UndoAction", &::Editor::UndoAction)
        .Operation("ChangeBuildSize", &::Editor::ChangeBuildSize);
    // The same two materials that AddMatrix sets in EditorScene.cpp.
    r.Register<BlockMatrix>("BlockMatrix")
        .Field("defaultMaterial", &BlockMatrix::defaultMaterial)
        .Field("transparentMaterial", &BlockMatrix::transparentMaterial);
    // These two have no fields to fill, but must be registered before a scene file can put them on
    // an object.
    r.Register<::BlockEditor>("BlockEditor");
    r.Register<FreeformEditor>("FreeformEditor");
    // The four surfaces are single links; the three handle fields are lists, so an axis can have
    // several handles.
    r.Register<ActivitySurfaces>("ActivitySurfaces")
        .Field("freeSurface", &ActivitySurfaces::freeSurface)
        .Field("axisSurfaceX", &ActivitySurfaces::axisSurfaceX)
        .Field("axisSurfaceY", &ActivitySurfaces::axisSurfaceY)
        .Field("axisSurfaceZ", &ActivitySurfaces::axisSurfaceZ)
        .Field("surfaceHandlesX", &ActivitySurfaces::surfaceHandlesX)
        .Field("surfaceHandlesY", &ActivitySurfaces::surfaceHandlesY)
        .Field("surfaceHandlesZ", &ActivitySurfaces::surfaceHandlesZ);
    r.Register<ActivitySurface>("ActivitySurface")
        .Field("initialNormal", &ActivitySurface::initialNormal)
        .Field("followCamera", &ActivitySurface::followCamera);
    // The axis names are listed on the spot, unlike the tools, which have a FieldParser because
    // they are passed as operation arguments.
    r.Register<SurfaceHandle>("SurfaceHandle")
        .Enum("axis", &SurfaceHandle::axis, {{"X", ::Axis::X}, {"Y", ::Axis::Y}, {"Z", ::Axis::Z}})
        .Field("surface", &SurfaceHandle::surface);
    r.Register<::Showcase>("Showcase");
    r.Register<::CameraControl>("CameraControl")
        .Field("showcaseBase", &::CameraControl::showcaseBase)
        .Field("showcaseGround", &::CameraControl::showcaseGround);
    r.Register<UserInput>("UserInput")
        .Field("creation", &UserInput::creation)
        .Field("cameraControl", &UserInput::cameraControl)
        .Field("minecraftGUI", &UserInput::minecraftGUI);

    // Generators let a scene file ask for a mesh by name and numbers instead of storing its
    // geometry. They call the same functions as EditorScene.cpp, where the handle cube has size
    // 0.07.
    r.AddMeshGenerator("Cube",
                       [](const engine::FieldArguments& a) { return CubeMesh(a.Get("size").Float()); });
    // "half" is half the box's width, so 1.004 gives a box 2.008 wide.
    r.AddMeshGenerator("GlassBox", [](const engine::FieldArguments& a) {
        return GlassBoxMesh(a.Get("half").Float(), a.Get("edgeWidth").Float());
    });
    // The file has to give the finished number, since nothing here works it out from the camera.
    // For a field of view of 30 degrees and a sky 80 units away, viewHalf is about 21.4.
    r.AddMeshGenerator("SkyBackdrop", [](const engine::FieldArguments& a) {
        return SkyBackdropMesh(a.Get("viewHalf").Float());
    });
}

// The fields are links and settings that the scene file fills in; the operations are what its
// controls can call. ShowAlert is not among them, so a scene file can close the alert box but not
// open it.
void RegisterMenu(engine::ComponentRegistry& r) {
    r.Register<Menu>("Menu")
        .Field("demoModel", &Menu::demoModel)
        .Field("startScreenModel", &Menu::startScreenModel)
        .Field("creationObject", &Menu::creationObject)
        .Field("creationPanelModel", &Menu::creationPanelModel)
        .Field("creationsScrollView", &Menu::creationsScrollView)
        .Field("CreationPanel", &Menu::CreationPanel)
        .Field("rootMenuItems", &Menu::rootMenuItems)
        .Field("crosshairs", &Menu::crosshairs)
        .Field("ModelHolderTransform", &Menu::ModelHolderTransform)
        .Field("ButtonContainerTransform", &Menu::ButtonContainerTransform)
        .Field("MenuModel", &Menu::MenuModel)
        .Operation("StartButtonClicked", &Menu::StartButtonClicked)
        .Operation("DismissStartMenu", &Menu::DismissStartMenu)
        .Operation("NewButtonClicked", &Menu::NewButtonClicked)
        .Operation("ARViewerButtonClicked", &Menu::ARViewerButtonClicked)
        .Operation("MymakingsButtonClicked", &Menu::MymakingsButtonClicked)
        .Operation("HideMymakingsClicked", &Menu::HideMymakingsClicked)
        .Operation("SettingButtonClicked", &Menu::SettingButtonClicked)
        .Operation("HideSettingButtonClicked", &Menu::HideSettingButtonClicked)
        .Operation("InspirationButtonClicked", &Menu::InspirationButtonClicked)
        .Operation("ShowCreationClicked", &Menu::ShowCreationClicked)
        .Operation("HideCreationClicked", &Menu::HideCreationClicked)
        .Operation("TabScrollContent", &Menu::TabScrollContent)
        .Operation("SetSoundsActive", &Menu::SetSoundsActive)
        .Operation("SetPointersActive", &Menu::SetPointersActive)
        .Operation("OpenURL", &Menu::OpenURL)
        .Operation("OpenPrivacyPolicy", &Menu::OpenPrivacyPolicy)
        .Operation("SendUserToRating", &Menu::SendUserToRating)
        .Operation("ToggleRateMenu", &Menu::ToggleRateMenu)
        .Operation("ToggleMoreMenu", &Menu::ToggleMoreMenu)
        .Operation("ToggleDismissButton", &Menu::ToggleDismissButton)
        .Operation("ToggleLoadInboxMenu", &Menu::ToggleLoadInboxMenu)
        .Operation("TogglePrintMenu", &Menu::TogglePrintMenu)
        .Operation("ToggleSaveMenu", &Menu::ToggleSaveMenu)
        .Operation("ToggleOrderPrintMenu", &Menu::ToggleOrderPrintMenu)
        .Operation("ToggleDuplicateMenu", &Menu::ToggleDuplicateMenu)
        .Operation("ToggleDeleteMenu", &Menu::ToggleDeleteMenu)
        .Operation("ToggleMinecraftMenu", &Menu::ToggleMinecraftMenu)
        .Operation("ToggleDeleteAllMenu", &Menu::ToggleDeleteAllMenu)
        .Operation("CloseAllPopups", &Menu::CloseAllPopups)
        .Operation("HideAlert", &Menu::HideAlert)
        .Operation("SaveNameChanged", &Menu::SaveNameChanged)
        .Operation("DuplicateNameChanged", &Menu::DuplicateNameChanged)
        .Operation("RenameCreation", &Menu::RenameCreation)
        .Operation("DuplicateCreation", &Menu::DuplicateCreation)
        .Operation("DeleteCreationCell", &Menu::DeleteCreationCell)
        .Operation("DeleteAll", &Menu::DeleteAll)
        .Operation("ConfirmLoadFromInbox", &Menu::ConfirmLoadFromInbox)
        .Operation("shouldExportFarrowby", &Menu::shouldExportFarrowby)
        .Operation("shouldExportSTL", &Menu::shouldExportSTL)
        .Operation("shouldExportOBJ", &Menu::shouldExportOBJ)
        .Operation("shouldExportPLY", &Menu::shouldExportPLY)
        .Operation("shouldExportMCBXM", &Menu::shouldExportMCBXM)
        .Operation("shouldExportNBT", &Menu::shouldExportNBT)
        .Operation("shouldExportMCPE", &Menu::shouldExportMCPE);
    // Field names are case-sensitive strings that follow the members: the link here is "Menu",
    // while CreationPanel below calls its own "menu". The field is also distinct from the
    // component registered as "Menu"; one is a key inside this component, the other a component's
    // name.
    r.Register<CreationsScrollView>("CreationsScrollView")
        .Field("CreationCell", &CreationsScrollView::CreationCell)
        .Field("UserCreations", &CreationsScrollView::UserCreations)
        .Field("FeaturedCreations", &CreationsScrollView::FeaturedCreations)
        .Field("Menu", &CreationsScrollView::Menu)
        .Field("EmptyScrollViewImage", &CreationsScrollView::EmptyScrollViewImage)
        .Field("cellController", &CreationsScrollView::cellController);
    // "CreationPanel" is a field here and on Menu, and the name of the component registered next.
    // The three do not clash, because fields are looked up within their own component.
    r.Register<CreationCellButton>("CreationCellButton")
        .Field("CreationTitle", &CreationCellButton::CreationTitle)
        .Field("CreationPanel", &CreationCellButton::CreationPanel);
    r.Register<CreationPanel>("CreationPanel")
        .Field("menu", &CreationPanel::menu)
        .Field("ARButton", &CreationPanel::ARButton)
        .Field("ButtonsPanel", &CreationPanel::ButtonsPanel)
        .Field("BlocksCounterText", &CreationPanel::BlocksCounterText)
        .Field("CreationPanelItems", &CreationPanel::CreationPanelItems)
        .Field("CopyButton", &CreationPanel::CopyButton)
        .Operation("EditClicked", &CreationPanel::EditClicked)
        .Operation("ARViewerClicked", &CreationPanel::ARViewerClicked)
        .Operation("SaveFeaturedClicked", &CreationPanel::SaveFeaturedClicked);
    r.Register<GridContentScript>("GridContentScript");
    r.Register<AttentionIcon>("AttentionIcon");
    r.Register<Clouds>("Clouds").Field("cloudTemplate", &Clouds::cloudTemplate);
    r.Register<ScaleIndicator>("ScaleIndicator").Field("creation", &ScaleIndicator::creation);
    r.Register<SwipeControl>("SwipeControl").Field("DragDistance", &SwipeControl::DragDistance);
    r.Register<OnBoardingEditor>("OnBoardingEditor")
        .Field("Panels", &OnBoardingEditor::Panels)
        .Field("OnBoardingPanel", &OnBoardingEditor::OnBoardingPanel)
        .Operation("NextInfo", &OnBoardingEditor::NextInfo);
}

// Registers the components shared between screens and then the screens themselves, with the long
// menu list kept in RegisterMenu.
void RegisterScreens(engine::ComponentRegistry& r) {
    // The name in the file need not match the C++ type: "Utilities" stands for the nested class
    // Utilities::Locator, whose fields link to the main objects of a scene.
    r.Register<Utilities::Locator>("Utilities")
        .Field("menu", &Utilities::Locator::menu)
        .Field("arViewerGUI", &Utilities::Locator::arViewerGUI)
        .Field("minecraftGUI", &Utilities::Locator::minecraftGUI)
        .Field("cameraControl", &Utilities::Locator::cameraControl)
        .Field("soundEffects", &Utilities::Locator::soundEffects)
        .Field("language", &Utilities::Locator::language)
        .Field("creation", &Utilities::Locator::creation)
        .Field("networkCall", &Utilities::Locator::networkCall);
    r.Register<::Language>("Language");
    r.Register<LocalizationUIText>("LocalizationUIText").Field("key", &LocalizationUIText::key);
    r.Register<SoundEffects>("SoundEffects");
    r.Register<UserSettings>("UserSettings").Operation("ToggleSoundButton", &UserSettings::ToggleSoundButton);
    RegisterMenu(r);
    r.Register<NetworkCall>("NetworkCall")
        .Operation("GetNewPriceSlider", &NetworkCall::GetNewPriceSlider)
        .Operation("CreateBasketUrl", &NetworkCall::CreateBasketUrl);
    // HideAlert takes no arguments, so a button can be bound to it directly. ShowAlert needs two
    // texts and is not offered to scene files.
    r.Register<MinecraftGUI>("MinecraftGUI").Operation("HideAlert", &MinecraftGUI::HideAlert);
    r.Register<ARViewerGUI>("ARViewerGUI")
        .Operation("LoadMenu", &ARViewerGUI::LoadMenu)
        .Operation("HideAlert", &ARViewerGUI::HideAlert);
    // toolImages and kindFrames are not registered, because the panel finds those buttons by name
    // when it wakes. Arguments are parsed by the method's parameter type: SelectTool with
    // "DrawBlocks" goes through the tool table above and arrives as Tool::DrawBlocks, SelectKind
    // with "Stone" goes through ParseColorCode, and ChangeBrushRadius takes a whole number as its
    // step.
    r.Register<EditorPanel>("EditorPanel")
        .Field("editor", &EditorPanel::editor)
        .Field("brushLabel", &EditorPanel::brushLabel)
        .Operation("SelectTool", &EditorPanel::SelectTool)
        .Operation("SelectKind", &EditorPanel::SelectKind)
        .Operation("ChangeBrushRadius", &EditorPanel::ChangeBrushRadius);
}

// A component that none of these three calls registers is unknown to scene files, so a new one
// belongs in RegisterCreation or RegisterScreens.
engine::ComponentRegistry Build() {
    engine::ComponentRegistry registry;
    engine::RegisterEngineComponents(registry);
    RegisterCreation(registry);
    RegisterScreens(registry);
    return registry;
}

}  // namespace

const engine::ComponentRegistry& SceneRegistry() {
    // Built on the first call, which the language makes safe even from several threads, and
    // constant afterwards. Being local to the function, it does not depend on the order in which
    // other files' globals are initialised.
    static const engine::ComponentRegistry registry = Build();
    return registry;
}

engine::SceneFile::Options SceneFileOptions() {
    engine::SceneFile::Options options;
    // A plain pointer is enough here: the registry is static, so it outlives the options and any
    // copy of them.
    options.registry = &SceneRegistry();
    // The name arrives as a view and is copied into a string for LoadSprite. The lambda captures
    // nothing, so it can be kept after this function returns.
    options.sprites = [](std::string_view name) { return LoadSprite(std::string(name)); };
    return options;
}

}  // namespace app
