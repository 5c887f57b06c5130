/*
 * Builds the table by which a scene file creates components by name, sets their fields and binds
 * their operations to controls. SceneFileOptions hands that table to the scene-file loader
 * together with a sprite loader; the first request for it runs Build, which takes the engine's
 * components and then the app's, group by group. Two parsers turn written names into tools and
 * block kinds. The registered strings are a contract with the scene files: renaming a C++ member
 * breaks the build here, while changing a string still compiles and leaves behind any scene that
 * uses the old one.
 */
#include "app/scenes/SceneRegistry.h"

#include "app/ar/ARCameraSession.h"
#include "app/ar/ARViewer.h"
#include "app/ar/ARViewerGUI.h"
#include "app/browser/CreationCellButton.h"
#include "app/browser/CreationsScrollView.h"
#include "app/browser/GridContentScript.h"
#include "app/decorations/AttentionIcon.h"
#include "app/decorations/Clouds.h"
#include "app/decorations/ScaleIndicator.h"
#include "app/decorations/Spinner.h"
#include "app/editor_panel/MinecraftGUI.h"
#include "app/editor_panel/OnBoardingEditor.h"
#include "app/editor_panel/SelectionData.h"
#include "app/exports/ExportButtons.h"
#include "app/exports/ExportOperations.h"
#include "app/localisation/Language.h"
#include "app/localisation/LocalizationUIText.h"
#include "app/menu/CreationPanel.h"
#include "app/menu/Menu.h"
#include "app/menu/NetworkCall.h"
#include "app/menu/SwipeControl.h"
#include "app/shell/AssetTextures.h"
#include "app/shell/BusyPanel.h"
#include "app/shell/SceneMeshes.h"
#include "app/shell/SceneServices.h"
#include "app/shell/SoundEffects.h"
#include "app/shell/Toast.h"
#include "app/shell/UserSettings.h"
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
#include "freeform/BrixmoldGUI.h"
#include "freeform/FreeformEditor.h"
#include "model/BlockMatrix.h"
#include "model/Palette.h"
#include "model/Showcase.h"

namespace engine {

// Operation arguments of the editor panel, written by their names: "DrawBlocks", "Stone".
template <>
struct FieldParser<Editor::Tool> {
    // Serves values whose C++ type is Editor::Tool. The specialisation has to stand before the
    // registrations below, because a template may not be specialised after it has already been
    // instantiated for the same type.
    static Editor::Tool Parse(const FieldValue& v) {
        // Built on the first call and kept for later ones. A tool added to Editor::Tool also needs
        // a row here before a scene file can name it; the spelling in the row is what the file
        // must use, so "Eyedropper" gives Editor::Tool::Eyedropper whatever its numeric value is.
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

template <>
struct FieldParser<ColorCode> {
    // Leaves the spelling of block kinds to ParseColorCode, so there is no second list of them to
    // keep in step here.
    static ColorCode Parse(const FieldValue& v) {
        const std::optional<ColorCode> code = ParseColorCode(v.text());
        // Reports the text that was not recognised: "Stoen" gives the message no block kind
        // "Stoen". Fail must not return, since the next line dereferences the optional, which is
        // undefined when it is empty.
        if (!code) v.Fail("no block kind \"" + v.text() + "\"");
        return *code;
    }
};

}  // namespace engine

namespace app {
namespace {

// Registers the parts a creation is made of, its editing tools, the input and camera that drive
// them, and the mesh generators. A leading :: takes the type from the global namespace, so a name
// declared inside app cannot be picked up by mistake.
void RegisterCreation(engine::ComponentRegistry& r) {
    // Registered by name alone: a scene file can attach a Palette but has no fields to set on it
    // and no operations to bind.
    r.Register<Palette>("Palette");
    r.Register<::Creation>("Creation")
        .Field("editor", &::Creation::editor)
        .Field("showcase", &::Creation::showcase);
    // Fields and operations share one chain and may be mixed freely, as each call adds to the
    // registration of the same component. Fields hold what the scene sets, while operations are
    // methods its controls call. An exception out of an operation goes to the handler RunApp
    // installs, which chooses the save message over the export one when the operation text
    // contains "Save", so that word in a name affects what the user reads.
    r.Register<::Editor>("Editor")
        .Field("blockEditor", &::Editor::blockEditor)
        .Field("activitySurfaces", &::Editor::activitySurfaces)
        .Field("freeformEditor",
               [](::Editor& e, const engine::FieldValue& v) {
                   // Uses a setter function instead of a member pointer: the value is resolved as
                   // a FreeformEditor component first, and the result is then assigned to the
                   // field.
                   e.freeformEditor = v.ComponentOf<FreeformEditor>();
               })
        .Field("SaveButton", &::Editor::SaveButton)
        .Field("SaveButtonNoQuit", &::Editor::SaveButtonNoQuit)
        .Field("SaveAsButtonNoQuit", &::Editor::SaveAsButtonNoQuit)
        .Field("ChangeNameButton", &::Editor::ChangeNameButton)
        .Operation("Save", &::Editor::Save)
        .Operation("LoadMenuScene", &::Editor::LoadMenuScene)
        .Operation("UndoAction", &::Editor::UndoAction)
        .Field("SaveButtonExport", &::Editor::SaveButtonExport)
        .Field("SaveAsButtonExport", &::Editor::SaveAsButtonExport)
        .Operation("ChangeBuildSize", &::Editor::ChangeBuildSize)
        .Operation("Redo", &::Editor::Redo)
        .Operation("SaveInputFieldChanged", &::Editor::SaveInputFieldChanged)
        .Operation("SaveExportInputFieldChanged", &::Editor::SaveExportInputFieldChanged)
        .Operation("ChangeNameInputFieldChanged", &::Editor::ChangeNameInputFieldChanged)
        .Operation("ToggleActivitySurfaceForceRightAngles", &::Editor::ToggleActivitySurfaceForceRightAngles);
    // The two materials are separate fields, so a scene sets the one for transparent blocks
    // independently of the default.
    r.Register<BlockMatrix>("BlockMatrix")
        .Field("defaultMaterial", &BlockMatrix::defaultMaterial)
        .Field("transparentMaterial", &BlockMatrix::transparentMaterial);
    r.Register<::BlockEditor>("BlockEditor");
    r.Register<FreeformEditor>("FreeformEditor");
    // The free surface and the three axis surfaces are set one by one, and the handles are
    // likewise kept apart by axis. A scene that swaps two of these names still loads the same
    // kinds of objects, so the mix-up shows only in use.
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
    // The axis is written as a letter, and the accepted letters are listed in place: "Y" stores
    // ::Axis::Y. The DoubleArrow mesh generator below differs, taking its axis as an integer.
    r.Register<SurfaceHandle>("SurfaceHandle")
        .Enum("axis", &SurfaceHandle::axis, {{"X", ::Axis::X}, {"Y", ::Axis::Y}, {"Z", ::Axis::Z}})
        .Field("surface", &SurfaceHandle::surface);
    r.Register<::Showcase>("Showcase");
    r.Register<::CameraControl>("CameraControl")
        .Field("showcaseBase", &::CameraControl::showcaseBase)
        .Field("showcaseGround", &::CameraControl::showcaseGround);
    // These references tie input to its targets, so a scene with a UserInput names the creation,
    // camera control and panel it works with.
    r.Register<UserInput>("UserInput")
        .Field("creation", &UserInput::creation)
        .Field("cameraControl", &UserInput::cameraControl)
        .Field("minecraftGUI", &UserInput::minecraftGUI)
        .Field("crosshairs", &UserInput::crosshairs);

    // A mesh generator is a named function that a scene file uses in place of a stored mesh. Its
    // arguments are looked up by name and converted in the lambda, so the strings given to Get
    // belong to the scene-file contract just as the generator's name does.
    r.AddMeshGenerator("Cube",
                       [](const engine::FieldArguments& a) { return CubeMesh(a.Get("size").Float()); });
    // Takes no arguments; the unnamed parameter is there only to match the signature that
    // generators share.
    r.AddMeshGenerator("BlockFigure", [](const engine::FieldArguments&) { return BlockFigureMesh(); });
    r.AddMeshGenerator("GrassBlock",
                       [](const engine::FieldArguments& a) { return GrassBlockMesh(a.Get("side").Float()); });
    // Both arguments are read by name, so their order in the scene file does not matter here. The
    // axis is converted with Int and the length with Float.
    r.AddMeshGenerator("DoubleArrow", [](const engine::FieldArguments& a) {
        return DoubleArrowMesh(a.Get("axis").Int(), a.Get("length").Float());
    });
    // "half" and "edgeWidth" are passed on unchanged, so any relation the two must keep is up to
    // the scene file and GlassBoxMesh.
    r.AddMeshGenerator("GlassBox", [](const engine::FieldArguments& a) {
        return GlassBoxMesh(a.Get("half").Float(), a.Get("edgeWidth").Float());
    });
    r.AddMeshGenerator("SkyBackdrop", [](const engine::FieldArguments& a) {
        return SkyBackdropMesh(a.Get("viewHalf").Float());
    });
}

// Registers the main menu together with the lists, panels, popups and small decorations. Names
// belong to their component: HideAlert and TogglePrintMenu appear here and again under
// MinecraftGUI without clashing.
void RegisterMenu(engine::ComponentRegistry& r) {
    // Kept in a variable because the registration is extended twice, by the chain below and then
    // by RegisterExportOperations.
    auto menu = r.Register<Menu>("Menu");
    // The print popups follow PrintPanel's convention for their argument, the present state and
    // not the wanted one: a button that opens the print menu passes false to TogglePrintMenu, and
    // its close button passes true. HideMymakingsClicked is also what SwipeControl calls directly,
    // so a change to it affects the swipe as well as the button.
    menu.Field("demoModel", &Menu::demoModel)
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
        .Operation("ToggleImportMenu", &Menu::ToggleImportMenu)
        .Operation("ImportClicked", &Menu::ImportClicked)
        .Operation("ImportPathChanged", &Menu::ImportPathChanged)
        .Operation("ImportModelClicked", &Menu::ImportModelClicked);
    // Adds the export operations to Menu's own registration, so controls reach them on the menu
    // component like those listed above. The editor panel gets its export operations by a call of
    // the same name.
    RegisterExportOperations(menu);
    // Fields only: this component offers no operations to bind, so controls cannot call it from
    // the scene file.
    r.Register<CreationsScrollView>("CreationsScrollView")
        .Field("CreationCell", &CreationsScrollView::CreationCell)
        .Field("UserCreations", &CreationsScrollView::UserCreations)
        .Field("FeaturedCreations", &CreationsScrollView::FeaturedCreations)
        .Field("EmptyScrollViewImage", &CreationsScrollView::EmptyScrollViewImage)
        .Field("cellController", &CreationsScrollView::cellController)
        .Field("cellOwner", &CreationsScrollView::cellOwner);
    r.Register<CreationCellButton>("CreationCellButton")
        .Field("CreationTitle", &CreationCellButton::CreationTitle)
        .Field("owner", &CreationCellButton::owner);
    // EditClicked, ARViewerClicked and SaveFeaturedClicked are bound on this component and not on
    // Menu, so a control that uses them must target the CreationPanel.
    r.Register<CreationPanel>("CreationPanel")
        .Field("menu", &CreationPanel::menu)
        .Field("ARButton", &CreationPanel::ARButton)
        .Field("ButtonsPanel", &CreationPanel::ButtonsPanel)
        .Field("BlocksCounterText", &CreationPanel::BlocksCounterText)
        .Field("CreationPanelItems", &CreationPanel::CreationPanelItems)
        .Field("CopyButton", &CreationPanel::CopyButton)
        .Field("DescriptionText", &CreationPanel::DescriptionText)
        .Operation("EditClicked", &CreationPanel::EditClicked)
        .Operation("ARViewerClicked", &CreationPanel::ARViewerClicked)
        .Operation("SaveFeaturedClicked", &CreationPanel::SaveFeaturedClicked);
    r.Register<GridContentScript>("GridContentScript");
    r.Register<ExportButtons>("ExportButtons")
        .Field("panel", &ExportButtons::panel)
        .Field("controller", &ExportButtons::controller)
        .Field("fontSize", &ExportButtons::fontSize)
        .Field("ownOperations", &ExportButtons::ownOperations);
    r.Register<AttentionIcon>("AttentionIcon");
    r.Register<Spinner>("Spinner").Field("degreesPerSecond", &Spinner::degreesPerSecond);
    // ShowInFolderButton is the reference to the button, while ShowInFolder is the method to bind
    // to it; registering one does not connect the other.
    r.Register<Toast>("Toast")
        .Field("Title", &Toast::Title)
        .Field("Detail", &Toast::Detail)
        .Field("Stripe", &Toast::Stripe)
        .Field("ShowInFolderButton", &Toast::ShowInFolderButton)
        .Operation("ShowInFolder", &Toast::ShowInFolder);
    // As with Toast, CancelButton is a reference and CancelClicked the operation. The bar and its
    // fill are separate fields, so both have to be set.
    r.Register<BusyPanel>("BusyPanel")
        .Field("Title", &BusyPanel::Title)
        .Field("Detail", &BusyPanel::Detail)
        .Field("Box", &BusyPanel::Box)
        .Field("ProgressBar", &BusyPanel::ProgressBar)
        .Field("ProgressFill", &BusyPanel::ProgressFill)
        .Field("CancelButton", &BusyPanel::CancelButton)
        .Operation("CancelClicked", &BusyPanel::CancelClicked);
    r.Register<Clouds>("Clouds").Field("cloudTemplate", &Clouds::cloudTemplate);
    r.Register<ScaleIndicator>("ScaleIndicator").Field("creation", &ScaleIndicator::creation);
    // Only the threshold is open to scene files. The touch points and creationListOpen are working
    // state that Update overwrites, so they are left unregistered.
    r.Register<SwipeControl>("SwipeControl").Field("DragDistance", &SwipeControl::DragDistance);
    r.Register<OnBoardingEditor>("OnBoardingEditor")
        .Field("Panels", &OnBoardingEditor::Panels)
        .Field("OnBoardingPanel", &OnBoardingEditor::OnBoardingPanel)
        .Operation("NextInfo", &OnBoardingEditor::NextInfo);
}

// Registers the AR scene's components: the camera session, the viewer that places and scales the
// creation, and the screen around it.
void RegisterARViewer(engine::ComponentRegistry& r) {
    r.Register<ARCameraSession>("ARCameraSession");
    // SetScale is overloaded, so its bare name has no single type to deduce. The cast selects the
    // overload that takes the slider itself; without it this line would not compile.
    r.Register<ARViewer>("ARViewer")
        .Field("CreationParent", &ARViewer::CreationParent)
        .Field("Creation", &ARViewer::Creation)
        .Field("arSession", &ARViewer::arSession)
        .Field("shadow", &ARViewer::shadow)
        .Operation("PlaceCreation", &ARViewer::PlaceCreation)
        .Operation("ResetPosition", &ARViewer::ResetPosition)
        .Operation("SetScale", static_cast<void (ARViewer::*)(engine::ui::Slider&)>(&ARViewer::SetScale));
    // The screen refers to the viewer through its "ARViewer" field, while placing and scaling stay
    // operations of ARViewer. A control for those must therefore target the viewer, not this
    // component.
    r.Register<ARViewerGUI>("ARViewerGUI")
        .Field("Creation", &ARViewerGUI::Creation)
        .Field("ARViewer", &ARViewerGUI::ARViewer)
        .Field("MenuPanel", &ARViewerGUI::MenuPanel)
        .Field("AlertPanel", &ARViewerGUI::AlertPanel)
        .Field("AlertPanelTitle", &ARViewerGUI::AlertPanelTitle)
        .Field("AlertPanelDetails", &ARViewerGUI::AlertPanelDetails)
        .Field("LoadingPanel", &ARViewerGUI::LoadingPanel)
        .Field("TextCreationName", &ARViewerGUI::TextCreationName)
        .Field("NavigationPanel", &ARViewerGUI::NavigationPanel)
        .Field("ImageFindPlane", &ARViewerGUI::ImageFindPlane)
        .Field("ImagePlaceCreation", &ARViewerGUI::ImagePlaceCreation)
        .Field("ImagePlaceCreationFinger", &ARViewerGUI::ImagePlaceCreationFinger)
        .Field("ButtonPlaceCreation", &ARViewerGUI::ButtonPlaceCreation)
        .Field("CreationsArrow", &ARViewerGUI::CreationsArrow)
        .Field("SliderArrow", &ARViewerGUI::SliderArrow)
        .Field("SliderButton", &ARViewerGUI::SliderButton)
        .Field("CreationButton", &ARViewerGUI::CreationButton)
        .Field("UserCreations", &ARViewerGUI::UserCreations)
        .Operation("ExitButton", &ARViewerGUI::ExitButton)
        .Operation("ToggleMenu", &ARViewerGUI::ToggleMenu)
        .Operation("ToggleCreations", &ARViewerGUI::ToggleCreations)
        .Operation("ToggleSlider", &ARViewerGUI::ToggleSlider)
        .Operation("ShowCreationClicked", &ARViewerGUI::ShowCreationClicked)
        .Operation("LoadModel", &ARViewerGUI::LoadModel)
        .Operation("HideAlert", &ARViewerGUI::HideAlert);
}

void RegisterEditorPanel(engine::ComponentRegistry& r) {
    // The scene-file name starts in lower case although the member is ColorCode; the string is
    // what counts when a scene is read.
    r.Register<BlockSelectionData>("BlockSelectionData").Field("colorCode", &BlockSelectionData::ColorCode);
    // Here too the names differ from the members: "group" sets ObjectGroup and "id" sets ObjectID.
    r.Register<ObjectSelectionData>("ObjectSelectionData")
        .Field("group", &ObjectSelectionData::ObjectGroup)
        .Field("id", &ObjectSelectionData::ObjectID);
    // Held in a variable for the same reason as the menu's registration: the export operations are
    // added after the chain.
    auto gui = r.Register<MinecraftGUI>("MinecraftGUI");
    // Each operation takes its arguments in the types its method declares, so changing a method's
    // parameters also changes what scene files must write. A tool argument is written by name,
    // such as "DrawBlocks", through the parser at the top.
    gui.Field("creation", &MinecraftGUI::creation)
        .Operation("HandleToolSelection", &MinecraftGUI::HandleToolSelection)
        .Operation("UndoButtonClicked", &MinecraftGUI::UndoButtonClicked)
        .Operation("RedoButtonClicked", &MinecraftGUI::RedoButtonClicked)
        .Operation("ToggleSoundButton", &MinecraftGUI::ToggleSoundButton)
        .Operation("SetPlaneDepth", &MinecraftGUI::SetPlaneDepth)
        .Operation("TogglePlaneRightAngles", &MinecraftGUI::TogglePlaneRightAngles)
        .Operation("ToggleFreeformPanel", &MinecraftGUI::ToggleFreeformPanel)
        .Operation("ToggleBlockMenu", &MinecraftGUI::ToggleBlockMenu)
        .Operation("HandleBlockSelection", &MinecraftGUI::HandleBlockSelection)
        .Operation("ShowObjects", &MinecraftGUI::ShowObjects)
        .Operation("ObjectGroupSelected", &MinecraftGUI::ObjectGroupSelected)
        .Operation("ToggleObejctsItemsMenu", &MinecraftGUI::ToggleObejctsItemsMenu)
        .Operation("HandleObjectSelection", &MinecraftGUI::HandleObjectSelection)
        .Operation("ToggleBrushSizeMenu", &MinecraftGUI::ToggleBrushSizeMenu)
        .Operation("HandleDrawSizeSelection", &MinecraftGUI::HandleDrawSizeSelection)
        .Operation("HandleBrushType", &MinecraftGUI::HandleBrushType)
        .Operation("SetPenSizeValue", &MinecraftGUI::SetPenSizeValue)
        .Operation("ToggleVolumeMenu", &MinecraftGUI::ToggleVolumeMenu)
        .Operation("ToggleSaveMenu", &MinecraftGUI::ToggleSaveMenu)
        .Operation("ToggleSaveMenuNoQuit", &MinecraftGUI::ToggleSaveMenuNoQuit)
        .Operation("ToggleSavePanelExport", &MinecraftGUI::ToggleSavePanelExport)
        .Operation("ToggleChangeNameMenu", &MinecraftGUI::ToggleChangeNameMenu)
        .Operation("TogglePrintMenu", &MinecraftGUI::TogglePrintMenu)
        .Operation("ToggleMinecraftMenu", &MinecraftGUI::ToggleMinecraftMenu)
        .Operation("ToggleLeavingEditorMenu", &MinecraftGUI::ToggleLeavingEditorMenu)
        .Operation("ToggleSaveChangeMenu", &MinecraftGUI::ToggleSaveChangeMenu)
        .Operation("ToggleOptionsMenu", &MinecraftGUI::ToggleOptionsMenu)
        .Operation("MenuBackButton", &MinecraftGUI::MenuBackButton)
        .Operation("DismissMenus", &MinecraftGUI::DismissMenus)
        .Operation("HideAlert", &MinecraftGUI::HideAlert)
        .Operation("SetSliderValueBuildSize", &MinecraftGUI::SetSliderValueBuildSize)
        .Operation("IterateBuildSize", &MinecraftGUI::IterateBuildSize)
        .Operation("ConfirmBuildSize", &MinecraftGUI::ConfirmBuildSize)
        .Operation("ShareCreationClicked", &MinecraftGUI::ShareCreationClicked)
        .Operation("ChangeNameClicked", &MinecraftGUI::ChangeNameClicked)
        .Operation("SaveAndQuit", &MinecraftGUI::SaveAndQuit)
        .Operation("SaveWithoutQuitting", &MinecraftGUI::SaveWithoutQuitting)
        .Operation("SaveAndShare", &MinecraftGUI::SaveAndShare)
        .Operation("AnswerSaveChanges", &MinecraftGUI::AnswerSaveChanges);
    RegisterExportOperations(gui);
    // Has an UndoButtonClicked of its own, separate from MinecraftGUI's; the component a control
    // targets decides which one runs.
    r.Register<BrixmoldGUI>("BrixmoldGUI")
        .Field("creation", &BrixmoldGUI::creation)
        .Operation("UndoButtonClicked", &BrixmoldGUI::UndoButtonClicked);
}

// Registers what the screens share, such as language, sound and settings, and then calls the
// registration of each group of screens.
void RegisterScreens(engine::ComponentRegistry& r) {
    // The scene-file name is "Utilities", not the C++ type's name Locator. Its fields are
    // references to single components of a scene, such as the menu or the language, and a scene
    // sets those it has.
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
    // Operations without fields: controls can call the price and basket requests, but the scene
    // file has nothing to set on the component.
    r.Register<NetworkCall>("NetworkCall")
        .Operation("GetNewPriceSlider", &NetworkCall::GetNewPriceSlider)
        .Operation("CreateBasketUrl", &NetworkCall::CreateBasketUrl);
    RegisterEditorPanel(r);
    RegisterARViewer(r);
}

// Fills a local registry and returns it by value, so nothing outside can see it half built.
engine::ComponentRegistry Build() {
    engine::ComponentRegistry registry;
    // Engine and app components go into one registry, which lets a single scene file mix both
    // kinds.
    engine::RegisterEngineComponents(registry);
    RegisterCreation(registry);
    RegisterScreens(registry);
    return registry;
}

}  // namespace

const engine::ComponentRegistry& SceneRegistry() {
    // Built on the first call and then shared by every scene load. Initialisation of a local
    // static runs once even when threads race for it, and if Build throws, the next call tries
    // again. Being const, the table cannot gain components afterwards, so a new one has to be
    // registered within Build.
    static const engine::ComponentRegistry registry = Build();
    return registry;
}

// Makes fresh options for each call, cheaply, since the registry is only pointed to.
engine::SceneFile::Options SceneFileOptions() {
    engine::SceneFile::Options options;
    // The pointer stays valid after this function returns because the registry is a static object,
    // not a temporary.
    options.registry = &SceneRegistry();
    // The view is copied into a std::string before the call, so LoadSprite gets a string of its
    // own and does not depend on the loader's buffer.
    options.sprites = [](std::string_view name) { return LoadSprite(std::string(name)); };
    return options;
}

}  // namespace app
