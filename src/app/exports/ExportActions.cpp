#include "app/exports/ExportActions.h"

#include <exception>
#include <filesystem>

#include "app/localisation/Language.h"
#include "app/shell/SceneServices.h"
#include "app/shell/SoundEffects.h"
#include "app/shell/UsageEvents.h"
#include "editing/BlockEditor.h"
#include "editing/CameraControl.h"
#include "editing/Creation.h"
#include "editing/Editor.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "export/bedrock/LevelDBEditor.h"
#include "platform/PlatformKind.h"
#include "platform/Share.h"
#include "storage/Database.h"
#include "storage/FileNames.h"

namespace app {
namespace {

struct KindInfo {
    const char* label;      // the object holding the button's label
    const char* extension;  // the model files written by Editor::Export...To
};
constexpr std::array<KindInfo, kExportKindCount> kKinds = {{
    {"", ""},
    {"STLButtonText", ""},
    {"OBJButtonText", ""},
    {"PLYButtonText", ""},
    {"MCBXMButtonText", ""},
    {"NBTButtonText", ""},
    {"MCPEButtonText", ""},
    {"SchemButtonText", ".schem"},
    {"LitematicButtonText", ".litematic"},
    {"McstructureButtonText", ".mcstructure"},
    {"VoxButtonText", ".vox"},
}};

const KindInfo& Info(ExportKind kind) {
    return kKinds[static_cast<int>(kind)];
}

std::string Text(const char* key) {
    const ::Language* language = Utilities::Language();
    std::string text = language ? language->GetString(key) : std::string();
    return text.empty() ? key : text;
}

// The exports that say "loading" on their button while they run.
bool ShowsLoadingLabel(ExportKind kind) {
    return kind != ExportKind::Farrowby && kind != ExportKind::NBT && kind != ExportKind::MCPE;
}

bool OnPhone() {
    return CUBEHARBOR_PLATFORM_ANDROID || CUBEHARBOR_PLATFORM_IOS;
}

}  // namespace

void ExportActions::Attach(const engine::Component& owner, Screen screen) {
    owner_ = &owner;
    screen_ = std::move(screen);
    engine::Scene& scene = owner.gameObject().scene();
    for (int i = 0; i < kExportKindCount; ++i) {
        engine::GameObject* object = *kKinds[i].label ? scene.Find(kKinds[i].label) : nullptr;
        labels_[i] = object ? object->GetComponent<engine::ui::Text>() : nullptr;
    }
    engine::GameObject* bedrock = scene.Find(kBedrockButton);
    bedrockButton_ = bedrock ? bedrock->GetComponent<engine::ui::Button>() : nullptr;
    if (scene.Find(kBusyIndicator)) busy_.Record(scene, kBusyIndicator);
}

void ExportActions::Request(ExportKind kind) {
    if (screen_.soundOnRequest) PlaySound(AudioEnum::Up);
    requested[static_cast<int>(kind)] = true;
}

void ExportActions::StartRequested() {
    if (!owner_) return;
    for (int i = 0; i < kExportKindCount; ++i) {
        if (!requested[i]) continue;
        requested[i] = false;
        engine::StartRoutine(*owner_, Run(static_cast<ExportKind>(i)));
    }
}

engine::Routine ExportActions::Run(ExportKind kind) {
    std::string labelBefore;
    try {
        FirstStep(kind, labelBefore);
    } catch (const std::exception& e) {
        ReportFailure(kind, e.what(), labelBefore);
        co_return;
    }
    ShowBusy(true);
    co_await engine::WaitSeconds(kLabelDrawWait);
    try {
        SecondStep(kind);
        if (ShowsLoadingLabel(kind)) SetLabel(kind, FinishedLabel(kind, labelBefore));
    } catch (const std::exception& e) {
        ReportFailure(kind, e.what(), labelBefore);
    }
    ShowBusy(false);
}

void ExportActions::FirstStep(ExportKind kind, std::string& labelBefore) {
    if (engine::ui::Text* label = labels_[static_cast<int>(kind)]) labelBefore = label->text;
    switch (kind) {
        case ExportKind::Farrowby:
            if (screen_.beginPrintOrder) screen_.beginPrintOrder();
            return;
        case ExportKind::NBT:
            UsageEvents::Send("Minecraft JAVA Export");
            return;
        case ExportKind::MCPE:
            UsageEvents::Send("Minecraft MCPE Export");
            worldIcon_.reset();
            if (::Creation* creation = screen_.creation ? screen_.creation() : nullptr)
                if (screen_.worldIcon) worldIcon_ = screen_.worldIcon(*creation);
            return;
        default:
            SetLabel(kind, Text("loading"));
            return;
    }
}

void ExportActions::SecondStep(ExportKind kind) {
    ::Creation* creation = screen_.creation ? screen_.creation() : nullptr;
    ::Editor* editor = creation ? creation->Editor() : nullptr;
    if (!editor) throw std::runtime_error("there is no creation to export");
    switch (kind) {
        case ExportKind::Farrowby:
            urlPath = editor->ExportSTL(true);
            if (screen_.uploadForPrint) screen_.uploadForPrint(urlPath);
            return;
        case ExportKind::STL:
        case ExportKind::OBJ:
        case ExportKind::PLY:
            urlPath = kind == ExportKind::STL   ? editor->ExportSTL(false)
                      : kind == ExportKind::OBJ ? editor->ExportOBJ()
                                                : editor->ExportPLY();
            Utilities::ShareAnyFile(urlPath);
            if (screen_.closePrintPanel) screen_.closePrintPanel();
            return;
        case ExportKind::MCBXM: {
            if (!editor->LocalStorageID || editor->LocalStorageID->empty())
                throw std::runtime_error("the creation has not been saved yet");
            const std::optional<std::string> path = editor->ExportMCBXM(
                Database::pathLocalModels() + *editor->LocalStorageID, editor->MetaData.name.value_or(""));
            if (!path) throw std::runtime_error("the creation could not be packed");
            urlPath = *path;
            Utilities::ShareAnyFile(urlPath);
            return;
        }
        case ExportKind::NBT: {
            std::optional<std::string> name = editor->MetaData.name;
            if (!name || name->empty()) name = screen_.unnamedStructureName;
            if (!editor->BlockEditor()) throw std::runtime_error("the creation has no blocks");
            urlPath = editor->BlockEditor()->ExportToNBT(name);
            Utilities::ShareAnyFile(urlPath);
            return;
        }
        case ExportKind::MCPE: {
            if (!editor->BlockEditor()) throw std::runtime_error("the creation has no blocks");
            LevelDBEditor world;
            const BlockEditor& blocks = *editor->BlockEditor();
            const std::optional<std::string> path =
                world.ExportToMCPE(worldIcon_, blocks.GetActiveBlocks(), blocks.Size());
            if (!path) throw std::runtime_error("the world archive could not be written");
            urlPath = *path;
            Utilities::ShareMCWorld(urlPath);
            return;
        }
        case ExportKind::Schem:
        case ExportKind::Litematic:
        case ExportKind::Mcstructure:
        case ExportKind::Vox:
            urlPath = ExportModelFile(*creation, kind);
            Utilities::ShareAnyFile(urlPath);
            // The voxel file is one of the 3D files, and its panel closes as after a mesh.
            if (kind == ExportKind::Vox && screen_.closePrintPanel) screen_.closePrintPanel();
            return;
    }
}

std::string ExportActions::ExportModelFile(::Creation& creation, ExportKind kind) const {
    const ::Editor& editor = *creation.Editor();
    const std::filesystem::path path =
        std::filesystem::path(engine::Paths::TemporaryCachePath()) /
        (Utilities::MakeFilenameSafe(editor.MetaData.name) + Info(kind).extension);
    switch (kind) {
        case ExportKind::Schem:
            editor.ExportSchemTo(path);
            break;
        case ExportKind::Litematic:
            editor.ExportLitematicTo(path);
            break;
        case ExportKind::Mcstructure:
            editor.ExportMcstructureTo(path);
            break;
        default:
            editor.ExportVoxTo(path);
            break;
    }
    engine::Log::Info("Exported " + std::string(Info(kind).extension + 1) + ": " + path.string());
    return path.string();
}

std::string ExportActions::FinishedLabel(ExportKind kind, const std::string& before) const {
    switch (kind) {
        case ExportKind::STL:
            return "STL";
        case ExportKind::OBJ:
            return "OBJ";
        case ExportKind::PLY:
            return Text("ply_with_colors");
        case ExportKind::MCBXM:
            return Text("share");
        default:
            return before;
    }
}

void ExportActions::SetLabel(ExportKind kind, const std::string& text) const {
    if (engine::ui::Text* label = labels_[static_cast<int>(kind)]) label->text = text;
}

void ExportActions::ShowBusy(bool working) {
    running_ = std::max(0, running_ + (working ? 1 : -1));
    if (running_ > 0)
        busy_.Show(kBusyIndicator);
    else
        busy_.Hide(kBusyIndicator);
}

void ExportActions::ReportFailure(ExportKind kind, const std::string& what, const std::string& labelBefore) {
    engine::Log::Error("Export failed: " + what);
    // The button is usable again, so the user can try once more after reading the alert.
    if (ShowsLoadingLabel(kind)) SetLabel(kind, labelBefore);
    Utilities::Alert(Text("export_failed_title"), Text("export_failed_text"));
}

std::string ExportActions::OkKey() {
    return std::string("MCPEExportedSuccessfullyOnVersion") + CUBEHARBOR_VERSION;
}

std::string ExportActions::ReportKey() {
    return std::string("MCPEExportErrorReportSentForVersion") + CUBEHARBOR_VERSION;
}

void ExportActions::TestBedrockExport() {
    if (engine::Settings::GetInt(OkKey(), 0) == 1) {
        if (bedrockButton_) bedrockButton_->SetInteractable(true);
        return;
    }
    bool written = false;
    try {
        LevelDBEditor world;
        written = world.TestExport().has_value();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The Bedrock test export failed: ") + e.what());
    }
    if (written) {
        engine::Settings::SetInt(OkKey(), 1);
        if (bedrockButton_) bedrockButton_->SetInteractable(true);
        return;
    }
    if (!OnPhone()) return;
    Utilities::Alert(Text("TestExportFailedTitle"), Text("TestExportFailedDescription"));
    if (engine::Settings::GetInt(ReportKey(), 0) == 1) return;
    std::map<std::string, std::string> entries = UsageEvents::DeviceEntries();
    entries["App version"] = CUBEHARBOR_VERSION;
    UsageEvents::Send("Test export failed", entries);
    engine::Settings::SetInt(ReportKey(), 1);
}

}  // namespace app
