#include "app/exports/ExportActions.h"

#include <exception>

#include "app/localisation/Language.h"
#include "app/shell/SceneServices.h"
#include "app/shell/SoundEffects.h"
#include "app/shell/UsageEvents.h"
#include "editing/CameraControl.h"
#include "editing/Creation.h"
#include "editing/Editor.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "export/bedrock/LevelDBEditor.h"
#include "formats/Errors.h"
#include "platform/PlatformKind.h"
#include "platform/Share.h"

namespace app {
namespace {

std::string Text(std::string_view key) {
    const ::Language* language = Utilities::Language();
    std::string text = language ? language->GetString(std::string(key)) : std::string();
    return text.empty() ? std::string(key) : text;
}

bool ShowsLoadingLabel(ExportKind kind) {
    return FormatOf(kind).saysLoading;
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
        const ExportFormat& format = FormatOf(static_cast<ExportKind>(i));
        engine::GameObject* object = format.button.empty() ? nullptr : scene.Find(format.LabelObject());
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
        ReportFailure(kind, e, labelBefore);
        co_return;
    }
    ShowBusy(true);
    co_await engine::WaitSeconds(kLabelDrawWait);
    try {
        SecondStep(kind);
        if (ShowsLoadingLabel(kind)) SetLabel(kind, FinishedLabel(kind, labelBefore));
    } catch (const std::exception& e) {
        ReportFailure(kind, e, labelBefore);
    }
    ShowBusy(false);
}

void ExportActions::FirstStep(ExportKind kind, std::string& labelBefore) {
    const ExportFormat& format = FormatOf(kind);
    if (engine::ui::Text* label = labels_[static_cast<int>(kind)]) labelBefore = label->text;
    if (kind == ExportKind::Farrowby && screen_.beginPrintOrder) screen_.beginPrintOrder();
    if (!format.usageEvent.empty()) UsageEvents::Send(std::string(format.usageEvent));
    if (format.sharesWorld) {
        worldIcon_.reset();
        if (::Creation* creation = screen_.creation ? screen_.creation() : nullptr)
            if (screen_.worldIcon) worldIcon_ = screen_.worldIcon(*creation);
    }
    if (format.saysLoading) SetLabel(kind, Text("loading"));
}

void ExportActions::SecondStep(ExportKind kind) {
    ::Creation* creation = screen_.creation ? screen_.creation() : nullptr;
    ::Editor* editor = creation ? creation->Editor() : nullptr;
    if (!editor) throw std::runtime_error("there is no creation to export");
    const ExportFormat& format = FormatOf(kind);
    ExportSource source{editor, {}, worldIcon_, screen_.unnamedStructureName};
    urlPath = ExportIntoCache(format, source);
    if (kind == ExportKind::Farrowby) {
        if (screen_.uploadForPrint) screen_.uploadForPrint(urlPath);
        return;
    }
    if (format.sharesWorld)
        Utilities::ShareMCWorld(urlPath);
    else
        Utilities::ShareAnyFile(urlPath);
    // The 3D files' panel closes after each of its files.
    if (format.panel == ExportPanel::ThreeDFiles && screen_.closePrintPanel) screen_.closePrintPanel();
}

std::string ExportActions::FinishedLabel(ExportKind kind, const std::string& before) const {
    const ExportFormat& format = FormatOf(kind);
    return format.doneLabel.empty() ? before : Text(format.doneLabel);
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

void ExportActions::ReportFailure(ExportKind kind, const std::exception& failure,
                                  const std::string& labelBefore) {
    engine::Log::Error(std::string("Export failed: ") + failure.what());
    // The button is usable again, so the user can try once more after reading the alert.
    if (ShowsLoadingLabel(kind)) SetLabel(kind, labelBefore);
    // A full disk and a folder the app may not write into are said as such: the user can do something.
    const formats::IOProblem problem = formats::IOProblemOf(failure);
    const char* text = problem == formats::IOProblem::NoSpace      ? "export_failed_no_space_text"
                       : problem == formats::IOProblem::NotAllowed ? "export_failed_not_allowed_text"
                                                                   : "export_failed_text";
    Utilities::Alert(Text("export_failed_title"), Text(text));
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
