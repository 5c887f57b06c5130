// What the main menu does to creations: rename, duplicate, delete, the exports of the detail panel,
// import of model files and packages offered from the inbox.
#include "app/menu/Menu.h"

#include <filesystem>

#include "app/browser/CreationsScrollView.h"
#include "app/menu/CreationPanel.h"
#include "app/menu/MenuNames.h"
#include "app/menu/NetworkCall.h"
#include "app/shell/BusyPanel.h"
#include "app/shell/ProgressWatch.h"
#include "app/shell/SceneServices.h"
#include "app/shell/SoundEffects.h"
#include "app/shell/Toast.h"
#include "editing/Creation.h"
#include "editing/Editor.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Job.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "formats/Errors.h"
#include "formats/Progress.h"
#include "import/CreationImport.h"
#include "platform/FilePicker.h"
#include "storage/CreationPackage.h"
#include "storage/Database.h"

using namespace app::menu_names;

// ---- The detail panel's actions ----

void Menu::SaveNameChanged() {
    auto* field = FieldNamed(gameObject().scene(), kSaveNameInputField);
    // The button follows the same trimmed test that RenameCreation makes, so it is active only for
    // text RenameCreation would accept; a missing field also turns it off.
    SetActive(kRenameConfirmButton, field && !Trimmed(field->text()).empty());
}

void Menu::DuplicateNameChanged() {
    auto* field = FieldNamed(gameObject().scene(), kSaveNameInputField2);
    SetActive(kDuplicateConfirmButton, field && !Trimmed(field->text()).empty());
}

// Writes the new name into the creation open in the detail panel and saves it with false, where
// DuplicateCreation passes true. The panel and the list are refreshed only after the save, because
// both show what was stored.
void Menu::RenameCreation() {
    ::Editor* editor = creationObject ? creationObject->Editor() : nullptr;
    auto* field = FieldNamed(gameObject().scene(), kSaveNameInputField);
    // The name is checked again here, so the method does not depend on the confirm button having
    // been disabled for an empty one.
    if (!editor || !field || !CreationPanel || Trimmed(field->text()).empty()) return;
    PlaySound(AudioEnum::Up);
    editor->ChangeName(Trimmed(field->text()));
    editor->Save(false);
    // Read after Save, so the panel follows the ID and name the editor holds once it has stored
    // the creation. This also has to precede UpdateCreationsScrollView, which refreshes the
    // panel's name.
    CreationPanel->Follow(editor->LocalStorageID.value_or(""), editor->MetaData.name.value_or(""));
    ToggleSaveMenu(true);
    UpdateCreationsScrollView();
    Toast::Tell(gameObject().scene(), {Localized("toast_renamed"), editor->MetaData.name.value_or(""),
                                       Toast::Kind::Done, std::nullopt});
}

// Same steps as RenameCreation with its own input field and Save(true). Afterwards the detail
// panel follows the ID the editor holds then, so later actions in the panel act on the copy.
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
    Toast::Tell(gameObject().scene(), {Localized("toast_copy_saved"), editor->MetaData.name.value_or(""),
                                       Toast::Kind::Done, std::nullopt});
}

void Menu::DeleteCreationCell() {
    // An item given by absolute path is not an entry of the local store, and its path must not
    // reach DeleteLocalCreation as a storage ID.
    if (!CreationPanel || !CreationPanel->HasItem() || CreationPanel->item().absolutePath) return;
    // A copy, because the ID is still needed for the list and the store while the steps below
    // change what the panel shows.
    const std::string storageID = CreationPanel->item().storageID;
    panels_.Hide(kDismissButton);
    ToggleDeleteMenu(true);
    if (creationsScrollView) creationsScrollView->ClearCellButton(storageID);
    Database::DeleteLocalCreation(storageID);
    // Dropped before the panel is hidden, so the panel does not keep a model whose stored creation
    // is gone.
    CreationPanel->loadedModel.reset();
    UpdateMyCreationsTitle();
    HideCreationClicked();
}

void Menu::DeleteAll() {
    ToggleDeleteAllMenu(true);
    // The store is emptied before the list and the title are brought up to date, so both end up
    // matching an empty store.
    Database::DeleteAllLocalCreations();
    if (creationsScrollView) creationsScrollView->ClearUserCreationsList();
    if (CreationPanel) CreationPanel->loadedModel.reset();
    UpdateMyCreationsTitle();
}

// Brings everything that shows stored names back in line: the list, the detail panel's name and
// the title. Call it after the store has changed, as RenameCreation, DuplicateCreation and
// CopyKept do.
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
    // The screen is a set of callbacks through which the shared export actions reach this menu.
    // Several capture this, so they may run only while the menu exists.
    app::ExportActions::Screen screen;
    // Looks creationObject up at each call instead of fixing the pointer at the time of attaching.
    screen.creation = [this] { return creationObject; };
    // The Bedrock world's icon is the stored preview: the gallery shows no fresh picture to render.
    screen.worldIcon = [](::Creation& creation) -> std::optional<std::string> {
        const ::Editor* editor = creation.Editor();
        // A creation without a storage ID has no stored preview to look up, so it gets no icon.
        if (!editor || !editor->LocalStorageID) return std::nullopt;
        return Database::GetPreviewFilePath(*editor->LocalStorageID, false);
    };
    screen.closePanel = [this](app::ExportPanel panel) {
        // Every panel other than Minecraft is treated as the print panel; a new ExportPanel value
        // would need its own case here.
        panels_.Hide(panel == app::ExportPanel::Minecraft ? kMinecraftPanel : kPrintPanel);
        panels_.Hide(kDismissButton);
    };
    // The order takes the place of the 3D-files panel it was asked from.
    screen.beginPrintOrder = [this] {
        panels_.Hide(kPrintPanel);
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
    // Reached only on opening: each opening starts with an empty path. The text is set without
    // notifying, so ImportPathChanged does not run and the confirm button has to be switched off
    // by hand below.
    if (auto* field = FieldNamed(gameObject().scene(), kImportPathInputField))
        field->SetTextWithoutNotify("");
    SetActive(kImportConfirmButton, false);
}

void Menu::ImportClicked() {
    if (!platform::CanChooseFiles()) {
        ToggleImportMenu(false);
        return;
    }
    // The callback looks the menu up again instead of capturing this: the choice may arrive when
    // this menu is gone, and then it is ignored.
    platform::ChooseFile(".mcharbor,.nbt,.schem,.litematic,.mcstructure,.vox", [](const std::string& path) {
        if (::Menu* menu = Utilities::Menu()) menu->ImportFile(path);
    });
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
    // Only the last extension counts: "in/house.mcharbor" gives ".mcharbor" and is offered as a
    // package, while "in/house.schem" goes on to the import routine.
    if (std::filesystem::path(path).extension() == ".mcharbor") {
        OfferInboxFile(path);
        return;
    }
    engine::StartRoutine(*this, ImportRoutine(path));
}

// The model is read and its creation written on a work thread behind the busy box (a large model takes a
// while); Cancel stops it, and a creation written just as it was stopped is removed again.
engine::Routine Menu::ImportRoutine(std::string path) {
    // The alert says in the user's language what went wrong; the exact reason goes to the log.
    if (!importing::IsImportable(path)) {
        ReportImportFailure(path, "not a model, a picture or a world", "import_kind_text");
        co_return;
    }
    // Shared between the work thread and the progress watch; the job holds its own reference, so
    // the state stays alive even if this routine ends first.
    auto state = std::make_shared<formats::ProgressState>();
    // Path and state are captured by value, since the job may outlive the routine's frame.
    const engine::Job<importing::StoreImport> job = engine::RunOnWorkThread([path, state] {
        const formats::ProgressScope scope(*state);
        // A world comes in with the blocks around its spawn, a picture at the default size, as a wall.
        return importing::ImportToLocalStore(path);
    });
    // The block below only records its outcome in these variables. It ends before anything is
    // reported, so the watch is destroyed before an alert or a toast appears.
    std::optional<importing::StoreImport> imported;
    const char* reason = nullptr;
    std::string technical;
    bool stopped = false;
    {
        app::ProgressWatch watch(BusyPanel::Of(gameObject().scene()), state, Localized("busy_importing"),
                                 std::filesystem::path(path).filename().string(),
                                 [job] { return job.done(); });
        // Named, so that no temporary of the wait outlives a routine stopped in it.
        const engine::WaitUntil untilDone = watch.UntilDone();
        co_await untilDone;
        try {
            // The job is already done here; awaiting it fetches the result or rethrows what the
            // work thread threw.
            imported = co_await job;
            // The stop came too late for the import to notice, so no Cancelled was thrown and a
            // finished creation has to be undone.
            if (watch.StopAsked()) {
                Database::DeleteLocalCreation(imported->storageID);
                imported.reset();
                stopped = true;
            }
        } catch (const formats::Cancelled&) {
            // The handlers run from specific to general: a stop must not be reported as a failure,
            // and an unreadable file gets its own text before the general one.
            stopped = true;
        } catch (const formats::IOError& e) {
            reason = "import_unreadable_text";
            technical = e.what();
        } catch (const std::exception& e) {
            reason = "import_failed_text";
            technical = e.what();
        }
    }
    if (reason) {
        ReportImportFailure(path, technical, reason);
        co_return;
    }
    if (stopped) {
        engine::Log::Info("Import of " + path + " stopped");
        Toast::Tell(gameObject().scene(),
                    {Localized("toast_stopped"), std::filesystem::path(path).filename().string(),
                     Toast::Kind::Stopped, std::nullopt});
        co_return;
    }
    // Past both checks the import has succeeded, so imported holds a value from here on.
    engine::Log::Info("Imported " + path + " as " + imported->storageID + " (" +
                      std::to_string(imported->summary.blocks) + " blocks)");
    if (creationsScrollView) creationsScrollView->AddCellButton(imported->storageID);
    UpdateMyCreationsTitle();
    // Missing metadata and a missing name both end in an empty string, so the toast appears in
    // either case.
    const std::string name =
        Database::LoadMetaData(imported->storageID, false).value_or(Database::MetaData{}).name.value_or("");
    Toast::Tell(gameObject().scene(), {Localized("toast_imported"), name, Toast::Kind::Done, std::nullopt});
}

void Menu::ReportImportFailure(const std::string& path, const std::string& technical, const char* reasonKey) {
    engine::Log::Error("Cannot import " + path + ": " + technical);
    ShowAlert(Localized("import_failed_title"), Localized(reasonKey));
}

// ---- Inbox ----

void Menu::OfferInboxFile(const std::string& packagePath) {
    const std::string name = std::filesystem::path(packagePath).stem().string();
    std::optional<std::string> folder;
    // The file's stem names the folder to unpack into: "in/My House.mcharbor" gives "My House". A
    // file called "..mcharbor" gives "." and "...mcharbor" gives "..", which would mean an
    // existing directory and not a new one, so nothing is unpacked.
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
    // Metadata may have been read before the creation file failed, so all three results are
    // needed; one alert covers every case.
    if (!folder || !metaData || !opens) {
        engine::Log::Error("Cannot open the package " + packagePath);
        ShowAlert(Localized("inbox_failed_title"), Localized("inbox_failed_text"));
        return;
    }
    ShowOffer(*folder);
}

void Menu::ShowOffer(const std::string& folder) {
    // Kept for ConfirmLoadFromInbox, which runs later, when the user accepts the offer.
    loadInboxFilePath = folder;
    std::optional<Database::MetaData> metaData = Database::LoadMetaData(folder, true);
    // A package without a name is shown under its folder's name.
    const std::string title =
        metaData && metaData->name ? *metaData->name : std::filesystem::path(folder).filename().string();
    app::SetLabelText(gameObject().scene(), "LoadInboxFileName", title);
    ToggleDismissButton(false);
    ToggleLoadInboxMenu(false);
}

void Menu::ConfirmLoadFromInbox() {
    if (loadInboxFilePath.empty()) return;
    std::optional<Database::MetaData> metaData;
    // Read again because time has passed since the offer. It happens before the open request is
    // touched, so a failure leaves the request as it was.
    try {
        metaData = Database::LoadMetaData(loadInboxFilePath, true);
    } catch (const std::exception& e) {
        engine::Log::Error("The package's metadata cannot be read: " + std::string(e.what()));
    }
    if (!metaData) return;
    // These three values form the request handed to the next scene, so they must be complete
    // before NewButtonClicked below.
    fileExtensionLoad() = true;
    absoluteLoadPath() = loadInboxFilePath;
    activeItem() = Item{metaData->name, nullptr, loadInboxFilePath, true};
    ToggleLoadInboxMenu(true);
    NewButtonClicked();
}
