// What the main menu does to creations: rename, duplicate, delete, the exports of the detail panel,
// import of model files and packages offered from the inbox.
#include "app/menu/Menu.h"

#include <filesystem>

#include "app/browser/CreationsScrollView.h"
#include "app/menu/CreationPanel.h"
#include "app/menu/MenuNames.h"
#include "app/menu/NetworkCall.h"
#include "app/shell/SoundEffects.h"
#include "editing/Creation.h"
#include "editing/Editor.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "import/CreationImport.h"
#include "storage/CreationPackage.h"
#include "storage/Database.h"

using namespace app::menu_names;

// ---- The detail panel's actions ----

void Menu::SaveNameChanged() {
    auto* field = FieldNamed(gameObject().scene(), kSaveNameInputField);
    SetActive(kRenameConfirmButton, field && !Trimmed(field->text()).empty());
}

void Menu::DuplicateNameChanged() {
    auto* field = FieldNamed(gameObject().scene(), kSaveNameInputField2);
    SetActive(kDuplicateConfirmButton, field && !Trimmed(field->text()).empty());
}

void Menu::RenameCreation() {
    ::Editor* editor = creationObject ? creationObject->Editor() : nullptr;
    auto* field = FieldNamed(gameObject().scene(), kSaveNameInputField);
    if (!editor || !field || !CreationPanel || Trimmed(field->text()).empty()) return;
    PlaySound(AudioEnum::Up);
    editor->ChangeName(Trimmed(field->text()));
    editor->Save(false);
    CreationPanel->Follow(editor->LocalStorageID.value_or(""), editor->MetaData.name.value_or(""));
    ToggleSaveMenu(true);
    UpdateCreationsScrollView();
}

void Menu::DuplicateCreation() {
    ::Editor* editor = creationObject ? creationObject->Editor() : nullptr;
    auto* field = FieldNamed(gameObject().scene(), kSaveNameInputField2);
    if (!editor || !field || !CreationPanel || Trimmed(field->text()).empty()) return;
    PlaySound(AudioEnum::Up);
    editor->ChangeName(Trimmed(field->text()));
    editor->Save(true);
    CreationPanel->Follow(editor->LocalStorageID.value_or(""), editor->MetaData.name.value_or(""));
    ToggleDuplicateMenu(true);
    UpdateCreationsScrollView();
}

void Menu::DeleteCreationCell() {
    if (!CreationPanel || !CreationPanel->HasItem() || CreationPanel->item().absolutePath) return;
    const std::string storageID = CreationPanel->item().storageID;
    panels_.Hide(kDismissButton);
    ToggleDeleteMenu(true);
    if (creationsScrollView) creationsScrollView->ClearCellButton(storageID);
    Database::DeleteLocalCreation(storageID);
    CreationPanel->loadedModel.reset();
    UpdateMyCreationsTitle();
    HideCreationClicked();
}

void Menu::DeleteAll() {
    ToggleDeleteAllMenu(true);
    Database::DeleteAllLocalCreations();
    if (creationsScrollView) creationsScrollView->ClearUserCreationsList();
    if (CreationPanel) CreationPanel->loadedModel.reset();
    UpdateMyCreationsTitle();
}

void Menu::UpdateCreationsScrollView() {
    if (creationsScrollView) creationsScrollView->PopulateItemList();
    if (CreationPanel) CreationPanel->ChangePanelName();
    UpdateMyCreationsTitle();
}

void Menu::CopyKept(const std::string& storageID) {
    engine::Log::Info("Kept a copy as " + storageID);
    UpdateCreationsScrollView();
    ShowAlert(Localized("creation_copy_kept_title"), Localized("creation_copy_kept_text"));
}

// ---- Exports ----

void Menu::AttachExports() {
    app::ExportActions::Screen screen;
    screen.creation = [this] { return creationObject; };
    // The Bedrock world's icon is the stored preview: the gallery shows no fresh picture to render.
    screen.worldIcon = [](::Creation& creation) -> std::optional<std::string> {
        const ::Editor* editor = creation.Editor();
        if (!editor || !editor->LocalStorageID) return std::nullopt;
        return Database::GetPreviewFilePath(*editor->LocalStorageID, false);
    };
    screen.closePrintPanel = [this] {
        panels_.Hide(kPrintPanel);
        panels_.Hide(kDismissButton);
    };
    screen.beginPrintOrder = [this] {
        ShowLoadingCogs();
        ToggleOrderPrintMenu(true);
    };
    screen.uploadForPrint = [](const std::string& stlPath) {
        if (::NetworkCall* network = Utilities::NetworkCall()) network->UploadFile(stlPath);
    };
    screen.soundOnRequest = true;
    exports.Attach(*this, std::move(screen));
}

// ---- Import ----

void Menu::ToggleImportMenu(bool Open) {
    TogglePopup(kImportPanel, Open, !Open, true, false);
    if (Open) return;
    if (auto* field = FieldNamed(gameObject().scene(), kImportPathInputField))
        field->SetTextWithoutNotify("");
    SetActive(kImportConfirmButton, false);
}

void Menu::ImportPathChanged() {
    const auto* field = FieldNamed(gameObject().scene(), kImportPathInputField);
    SetActive(kImportConfirmButton, field && !field->text().empty());
}

void Menu::ImportModelClicked() {
    const auto* field = FieldNamed(gameObject().scene(), kImportPathInputField);
    if (!field || field->text().empty()) return;
    const std::string path = field->text();
    ToggleImportMenu(true);
    ImportFile(path);
}

void Menu::ImportFile(const std::string& path) {
    if (std::filesystem::path(path).extension() == ".mcharbor") {
        OfferInboxFile(path);
        return;
    }
    try {
        if (!importing::IsModelFile(path))
            throw std::runtime_error("not a model file (.nbt .schem .litematic .mcstructure .vox)");
        const importing::StoreImport imported = importing::ImportModelToLocalStore(path);
        engine::Log::Info("Imported " + path + " as " + imported.storageID + " (" +
                          std::to_string(imported.summary.blocks) + " blocks)");
        if (creationsScrollView) creationsScrollView->AddCellButton(imported.storageID);
        UpdateMyCreationsTitle();
    } catch (const std::exception& e) {
        engine::Log::Error("Cannot import " + path + ": " + e.what());
        ShowAlert(Localized("import_failed_title"), Localized("import_failed_text") + "\n" + e.what());
    }
}

// ---- Inbox ----

void Menu::OfferInboxFile(const std::string& packagePath) {
    const std::string name = std::filesystem::path(packagePath).stem().string();
    std::optional<std::string> folder;
    if (!name.empty() && name != "." && name != "..")
        folder = ExporterImporter::CompressionHandler(packagePath, false, name);
    std::optional<Database::MetaData> metaData;
    bool opens = false;
    // Only what the editor can open is offered: its metadata and creation file read (a build size out of
    // range among what they refuse).
    if (folder) try {
            metaData = Database::LoadMetaData(*folder, true);
            opens = Database::LoadBrixmoldFileFromAbsolutePath(*folder).has_value();
        } catch (const std::exception& e) {
            engine::Log::Error("The package holds no creation that opens: " + std::string(e.what()));
        }
    if (!folder || !metaData || !opens) {
        engine::Log::Error("Cannot open the package " + packagePath);
        ShowAlert(Localized("inbox_failed_title"), Localized("inbox_failed_text"));
        return;
    }
    ShowOffer(*folder);
}

void Menu::ShowOffer(const std::string& folder) {
    loadInboxFilePath = folder;
    std::optional<Database::MetaData> metaData = Database::LoadMetaData(folder, true);
    const std::string title =
        metaData && metaData->name ? *metaData->name : std::filesystem::path(folder).filename().string();
    app::SetLabelText(gameObject().scene(), "LoadInboxFileName", title);
    ToggleDismissButton(false);
    ToggleLoadInboxMenu(false);
}

void Menu::ConfirmLoadFromInbox() {
    if (loadInboxFilePath.empty()) return;
    std::optional<Database::MetaData> metaData;
    try {
        metaData = Database::LoadMetaData(loadInboxFilePath, true);
    } catch (const std::exception& e) {
        engine::Log::Error("The package's metadata cannot be read: " + std::string(e.what()));
    }
    if (!metaData) return;
    fileExtensionLoad() = true;
    absoluteLoadPath() = loadInboxFilePath;
    activeItem() = Item{metaData->name, nullptr, loadInboxFilePath, true};
    ToggleLoadInboxMenu(true);
    NewButtonClicked();
}
