// The open creation as a document: loading, saving, naming, the build size and leaving for the menu.
#include <algorithm>
#include <string>

#include "editing/BlockEditor.h"
#include "editing/CameraControl.h"
#include "editing/Editor.h"
#include "editing/FreeformTools.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "formats/Errors.h"
#include "model/Geometry.h"
#include "storage/CreationFile.h"

namespace {

// These strings must match the scene data exactly. The two constants ending in Tag go to
// FindWithTag, and the others are object names for Find.
constexpr const char* kSaveNameInputField = "SaveNameInputField";
constexpr const char* kChangeNameInputField = "ChangeNameInputField";
constexpr const char* kSaveNoQuitTag = "InputFieldSaveNoQuit";
constexpr const char* kExportTag = "InputFieldExport";
constexpr const char* kEditorNameText = "EditorNameText";
constexpr const char* kLoadingPanel = "LoadingPanel";

// Accepts null, so the result of a scene lookup can be passed straight in. A missing object and an
// object without an input field both give null.
engine::ui::InputField* FieldOn(engine::GameObject* object) {
    return object ? object->GetComponent<engine::ui::InputField>() : nullptr;
}

// A missing field reads as empty text, which the button rules below treat as no name typed, so the
// buttons go inactive.
std::string TextOf(engine::GameObject* object) {
    const engine::ui::InputField* field = FieldOn(object);
    return field ? field->text() : std::string();
}

// The button pointers start as null and are filled from scene data, so a scene without a given
// control simply skips it.
void SetActive(engine::GameObject* control, bool active) {
    if (control) control->SetActive(active);
}

// Only cells of the grid are the creation: an entry outside it is dropped before it meets any arithmetic.
std::vector<PositionBlock> InsideVolume(std::vector<PositionBlock> blocks, int size) {
    // Taken before the erase, because the log reports the difference: 100 entries read and 97 kept
    // logs 3 left out.
    const size_t before = blocks.size();
    std::erase_if(blocks,
                  [&](const PositionBlock& b) { return !Utilities::WithinBlockVolume(b.Position(), size); });
    if (blocks.size() != before)
        engine::Log::Info(std::to_string(before - blocks.size()) +
                          " blocks outside the build volume were left out");
    return blocks;
}

}  // namespace

// ---- Loading and saving ----

bool Editor::Load(std::string storageID, bool absolutePath) {
    Clear();
    // Has to come after Clear, since the unchanged state is tied to the record on top of the undo
    // stack, which is now empty.
    actionStack_.SetModifiedSinceLastSave(false);
    renamedSinceLastSave_ = false;
    // Until the creation is in, the editor holds no stored creation: a failed load saved later makes a
    // folder of its own instead of replacing the one it tried to open.
    LocalStorageID.reset();
    if (storageID.empty()) {
        if (blockEditor) blockEditor->SetSize(kNewBuildSize);
        return true;
    }
    std::optional<Database::CreationContent> content =
        absolutePath ? Database::LoadBrixmoldFileFromAbsolutePath(storageID)
                     : Database::LoadBrixmoldFile(storageID);
    if (!content) return false;
    // One edge length stands for the whole volume, because builds are cubes: Save writes the same
    // size for x, y and z.
    const int size = content->size.x;
    static_assert(BlockEditor::kMaxBuildSize == storage::kMaxCreationBuildSize);
    // Throws for a size outside the allowed range, before that number reaches SetSize or the
    // volume filter.
    storage::RequireOpenableBuildSize(Database::GetBrixmoldFilePath(storageID, absolutePath), size);
    // Read everything before the editor changes, so a damaged metadata file leaves it empty too.
    const std::optional<Database::MetaData> metaData = Database::LoadMetaData(storageID, absolutePath);

    if (blockEditor) {
        // The size is set before the blocks arrive, and the same value filters them, so the block
        // editor is never handed a cell outside its grid. The filtered vector is a temporary that
        // lives until LoadBlocks returns.
        blockEditor->SetSize(size);
        blockEditor->LoadBlocks(
            std::span<const PositionBlock>(InsideVolume(std::move(content->activeBlocks), size)));
    }
    if (freeformEditor) freeformEditor->RebuildShapes(content->shapes);
    if (metaData) MetaData = *metaData;
    // A folder opened by path is not in the store: its first save makes a folder of its own.
    if (!absolutePath) LocalStorageID = storageID;
    ShowName();
    return true;
}

std::optional<std::string> Editor::RenderPreviewForSave() const {
    // No value here means that no new picture was rendered. The same result covers a missing main
    // camera or one without a CameraControl.
    if (gameObject().scene().name() != kEditorSceneName) return std::nullopt;
    engine::Camera* camera = engine::Camera::main();
    CameraControl* control = camera ? camera->GetComponent<CameraControl>() : nullptr;
    if (!control) return std::nullopt;
    return control->CreatePreview(true);
}

void Editor::Save(bool saveAs) {
    // A copy, because LocalStorageID is overwritten below while the former ID is still needed as
    // the source folder.
    const std::optional<std::string> old = LocalStorageID;
    // With no folder yet, a plain save acts like save-as. For example, ID "a" with saveAs false
    // passes "a" on as the folder to replace, while saveAs true passes none and folder "a" stays.
    const bool newFolder = !old || saveAs;

    const std::vector<PositionBlock> blocks =
        blockEditor ? blockEditor->GetActiveBlocks() : std::vector<PositionBlock>{};
    const int size = blockEditor ? blockEditor->Size() : 0;
    const std::vector<Database::FreeformShape> shapes =
        freeformEditor ? freeformEditor->SavedShapes() : std::vector<Database::FreeformShape>{};
    Database::CreationToSave creation{MetaData, blocks, Vector3i(size, size, size), shapes, {}, old};
    // The editor renders a fresh picture; elsewhere (the menu's copies) the old folder's picture is kept.
    creation.previewSource = RenderPreviewForSave();
    engine::Log::Info("metadata name: " + MetaData.name.value_or(""));

    // Everything that can fail in storage happens in this call. The ID and both change flags are
    // updated only after it returns, so an exception leaves the document marked as changed.
    const std::string storageID = Database::SaveToNewLocalStorage(creation, newFolder ? std::nullopt : old);
    LocalStorageID = storageID;
    actionStack_.SetModifiedSinceLastSave(false);
    renamedSinceLastSave_ = false;
    if (!saveAs) engine::Log::Info("savelocation: " + storageID);
}

// ---- Naming ----

void Editor::ChangeName(const std::string& name) {
    // Compared before the assignment, or the names would always be equal. A creation without a
    // name counts as having an empty one, so setting "" on it is no rename.
    if (MetaData.name.value_or("") != name) renamedSinceLastSave_ = true;
    MetaData.name = name;
    ShowName();
}

void Editor::ShowName() const {
    if (gameObject().scene().name() != kEditorSceneName) return;
    if (engine::GameObject* label = gameObject().scene().Find(kEditorNameText))
        if (auto* text = label->GetComponent<engine::ui::Text>()) text->text = MetaData.name.value_or("");
}

void Editor::FillSaveNameInputField() const {
    if (gameObject().scene().name() != kEditorSceneName || !MetaData.name) return;
    if (engine::ui::InputField* field = FieldOn(gameObject().scene().Find(kSaveNameInputField)))
        field->SetTextWithoutNotify(*MetaData.name);
}

void Editor::ChangeNameByInputField(std::string_view inputField) {
    if (engine::ui::InputField* field = FieldOn(gameObject().scene().Find(inputField)))
        ChangeName(field->text());
}

void Editor::ChangeNameInputFieldChanged() {
    const std::string text = TextOf(gameObject().scene().Find(kChangeNameInputField));
    // With the current name "Castle", typing "Tower" activates the button, while "Castle" or an
    // empty field deactivates it.
    SetActive(ChangeNameButton, !text.empty() && text != MetaData.name.value_or(""));
}

void Editor::SetSaveButtons(std::string_view text, engine::GameObject* save,
                            engine::GameObject* saveAs) const {
    const bool named = !text.empty();
    SetActive(save, named);
    // With the current name "Castle", "Castle" gives save only, "Tower" gives save and save-as,
    // and an empty text gives neither.
    SetActive(saveAs, named && text != MetaData.name.value_or(""));
}

void Editor::SaveInputFieldChanged(bool quit) {
    const engine::Scene& scene = gameObject().scene();
    const std::string text =
        TextOf(quit ? scene.Find(kSaveNameInputField) : scene.FindWithTag(kSaveNoQuitTag));
    SetSaveButtons(text, quit ? SaveButton : SaveButtonNoQuit, SaveAsButtonNoQuit);
}

void Editor::SaveExportInputFieldChanged() {
    SetSaveButtons(TextOf(gameObject().scene().FindWithTag(kExportTag)), SaveButtonExport,
                   SaveAsButtonExport);
}

// ---- Build size ----

void Editor::ChangeBuildSize(int size) {
    // The resize hands back its own undo record, which goes on the same stack as the other edits.
    if (blockEditor) Push(blockEditor->ChangeSizeAndKeepBlocks(size));
}

// ---- Leaving for the menu ----

void Editor::LoadMenuScene() {
    // Moving the panel to its local origin is what brings it into view. A scene without the panel
    // still leaves for the menu.
    if (engine::GameObject* panel = gameObject().scene().Find(kLoadingPanel))
        panel->transform().localPosition = engine::Vector3(0.0f);
    LoadScene = true;
}

void Editor::Update() {
    if (!LoadScene) return;
    // Cleared before the routine starts, so later frames don't start a second load while the first
    // is running.
    LoadScene = false;
    engine::StartRoutine(*this, LoadNewScene());
}

engine::Routine Editor::LoadNewScene() {
    // The handle is a local of the coroutine, so it survives each suspension and is asked again on
    // the next frame.
    const engine::AsyncOperation load = engine::SceneManager::LoadSceneAsync(kMenuSceneName);
    while (!load.isDone()) co_await engine::NextFrame();
}
