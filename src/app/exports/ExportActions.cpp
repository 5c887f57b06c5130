/*
 * Turns export requests into files that are shared or reported. Request sets a flag,
 * StartRequested starts a Run routine for each flag, and Run writes the file on a work thread
 * before Finish shares it, tells of a stop or raises an alert. Attach must come first, since
 * without an owner no routine starts. Routines may overlap while they wait, but the two turn
 * counters let one write at a time. TestBedrockExport stands apart: it tries the Bedrock writer
 * and enables its button on success.
 */
#include "app/exports/ExportActions.h"

#include <exception>
#include <filesystem>
#include <memory>

#include "app/localisation/Language.h"
#include "app/shell/BusyPanel.h"
#include "app/shell/ProgressWatch.h"
#include "app/shell/SceneServices.h"
#include "app/shell/ScopedCount.h"
#include "app/shell/SoundEffects.h"
#include "app/shell/Toast.h"
#include "app/shell/UsageEvents.h"
#include "editing/CameraControl.h"
#include "editing/Creation.h"
#include "editing/Editor.h"
#include "editing/UserInput.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Job.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "export/bedrock/LevelDBEditor.h"
#include "formats/Errors.h"
#include "formats/Progress.h"
#include "platform/PlatformKind.h"
#include "platform/Share.h"

namespace app {
namespace {

// A key without a translation, or a missing language, shows the key itself, so a label or alert
// does not come out blank.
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

// While a file is written beside the frames nothing may change the creation it is written from: the
// scene's editing input (gestures and shortcuts, which the busy box's veil does not reach) rests.
class InputHold {
  public:
    // Remembers whether input was enabled, so that input already switched off for another reason
    // stays off afterwards. The destructor restores it on every way out of the scope, including an
    // exception.
    explicit InputHold(engine::Scene& scene) : input_(scene.FindObjectOfType<UserInput>()) {
        if (input_) {
            wasEnabled_ = input_->enabled;
            input_->enabled = false;
        }
    }
    ~InputHold() {
        if (input_) input_->enabled = wasEnabled_;
    }
    // A copy would write the remembered state back a second time, perhaps while another hold is
    // active.
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

  private:
    UserInput* input_;
    bool wasEnabled_ = true;
};

}  // namespace

// Keeps the address of the owner, which must therefore outlive the use of this object. A format
// without a button, or whose label is not in the scene, gets a null entry that SetLabel and
// FirstStep skip.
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
}

// Further requests for the same kind before the next StartRequested merge into one export, because
// the flag is simply set again.
void ExportActions::Request(ExportKind kind) {
    if (screen_.soundOnRequest) PlaySound(AudioEnum::Up);
    requested[static_cast<int>(kind)] = true;
}

void ExportActions::StartRequested() {
    if (!owner_) return;
    for (int i = 0; i < kExportKindCount; ++i) {
        if (!requested[i]) continue;
        // Cleared before the routine starts, so a request made while it runs is kept and leads to
        // another export.
        requested[i] = false;
        engine::StartRoutine(*owner_, Run(static_cast<ExportKind>(i)));
    }
}

engine::Routine ExportActions::Run(ExportKind kind) {
    const ScopedCount running(routines_);
    const ExportFormat& format = FormatOf(kind);
    std::string labelBefore;
    // The first step runs before a turn number is taken. If it fails, the routine can leave
    // without holding up those queued behind it.
    try {
        FirstStep(kind, labelBefore);
    } catch (const std::exception& e) {
        ReportFailure(kind, e, labelBefore);
        co_return;
    }
    // The busy box comes at once, so that it is drawn before the work; through the wait it lets taps
    // through (a second export may still be asked for), then it covers the screen. The print order has its
    // own busy box (the loading cogs).
    BusyPanel* busy = kind == ExportKind::Farrowby ? nullptr : BusyPanel::Of(owner_->gameObject().scene());
    const int waiting = busy ? busy->Begin(Text("busy_saving"), Text(format.labelKey), false) : 0;
    co_await engine::WaitSeconds(kLabelDrawWait);
    // One export at a time, in the order they started (two buttons pressed together are written in turn).
    const uint64_t turn = ++turnsGiven_;
    // With none served, turn 1 passes since 0 + 1 == 1, while turn 2 waits until turnsServed_ is
    // 1. Every number given out must be matched by one increment below, or later exports would
    // wait for good.
    co_await engine::WaitUntil([this, turn] { return turnsServed_ + 1 == turn; });
    if (busy) busy->End(waiting);

    ::Creation* creation = screen_.creation ? screen_.creation() : nullptr;
    ::Editor* editor = creation ? creation->Editor() : nullptr;
    // Declared outside the block below so that the result outlasts the input hold: editing is
    // possible again before Finish shows a toast or alert.
    Outcome outcome;
    if (!editor) {
        outcome.failure = "there is no creation to export";
    } else {
        // Taken before the work thread starts and released after its result is in, so it covers
        // the whole time the editor is being read.
        const InputHold hold(owner_->gameObject().scene());
        // Shared ownership keeps the progress state alive for both the work thread and the watch,
        // whichever lets go of it last.
        auto state = std::make_shared<formats::ProgressState>();
        ExportSource source{editor, {}, worldIcon_, screen_.unnamedStructureName};
        const engine::Job<std::string> job = engine::RunOnWorkThread([&format, source, state]() mutable {
            const formats::ProgressScope scope(*state);
            return ExportIntoCache(format, source);
        });
        ProgressWatch watch(busy, state, Text("busy_saving"), Text(format.labelKey),
                            [job] { return job.done(); });
        // Named, so that no temporary of the wait outlives a routine stopped in it.
        const engine::WaitUntil untilDone = watch.UntilDone();
        co_await untilDone;
        try {
            // By now the job is done; awaiting it hands over the path or rethrows what the work
            // thread threw, which the handlers below turn into an outcome.
            outcome.path = co_await job;
            // Asked to stop just as it finished: nothing is kept of it either.
            if (watch.StopAsked()) {
                RemoveFile(outcome.path);
                outcome.stopped = true;
            }
        } catch (const formats::Cancelled&) {
            // Cancelled is caught ahead of std::exception, so a stop asked for by the user ends in
            // a toast and not in a failure alert.
            outcome.stopped = true;
        } catch (const std::exception& e) {
            outcome.failure = e.what();
            outcome.problem = formats::IOProblemOf(e);
        }
    }
    // Advanced before Finish, so the next export can begin writing while this one is shared or
    // reported, and trouble in Finish cannot block the queue.
    ++turnsServed_;
    Finish(kind, outcome, labelBefore);
}

// Runs before the routine's first wait. The label text is saved at the top because the last line
// may replace it with the loading text, and Finish or ReportFailure needs the old text to put
// back.
void ExportActions::FirstStep(ExportKind kind, std::string& labelBefore) {
    const ExportFormat& format = FormatOf(kind);
    if (engine::ui::Text* label = labels_[static_cast<int>(kind)]) labelBefore = label->text;
    if (kind == ExportKind::Farrowby && screen_.beginPrintOrder) screen_.beginPrintOrder();
    if (!format.usageEvent.empty()) UsageEvents::Send(std::string(format.usageEvent));
    if (format.takesIcon) {
        // Dropped first, so that an icon from an earlier export is not reused when there is no
        // creation or no icon callback.
        worldIcon_.reset();
        if (::Creation* creation = screen_.creation ? screen_.creation() : nullptr)
            if (screen_.worldIcon) worldIcon_ = screen_.worldIcon(*creation);
    }
    if (format.saysLoading) SetLabel(kind, Text("loading"));
}

// A failure is handled before a stop, and both return before anything is shared. What remains is a
// finished file at outcome.path.
void ExportActions::Finish(ExportKind kind, const Outcome& outcome, const std::string& labelBefore) {
    const ExportFormat& format = FormatOf(kind);
    engine::Scene& scene = owner_->gameObject().scene();
    if (outcome.failure) {
        ReportFailure(kind, *outcome.failure, outcome.problem, labelBefore);
        return;
    }
    if (outcome.stopped) {
        engine::Log::Info("Export stopped: " + std::string(format.name));
        if (ShowsLoadingLabel(kind)) SetLabel(kind, labelBefore);
        Toast::Tell(scene,
                    {Text("toast_stopped"), Text(format.labelKey), Toast::Kind::Stopped, std::nullopt});
        return;
    }
    try {
        // Share takes its file from this member, so it must be set first. An exception while
        // sharing is reported like a failed export, though the written file stays in place.
        urlPath = outcome.path;
        Share(kind);
        // Reached after Share has returned without throwing, so the finished label does not appear
        // for a file that could not be handed on.
        if (ShowsLoadingLabel(kind)) SetLabel(kind, FinishedLabel(kind, labelBefore));
    } catch (const std::exception& e) {
        ReportFailure(kind, e, labelBefore);
        return;
    }
    if (kind == ExportKind::Farrowby) return;  // the order panel is its answer
    const std::string file = std::filesystem::path(urlPath).filename().string();
    Toast::Tell(scene, {Text(format.sharesWorld ? "toast_world_ready" : "toast_saved"), file,
                        Toast::Kind::Done, urlPath});
}

void ExportActions::Share(ExportKind kind) {
    const ExportFormat& format = FormatOf(kind);
    // The print order passes the file to its upload callback and returns, leaving the export
    // panels as they are.
    if (kind == ExportKind::Farrowby) {
        if (screen_.uploadForPrint) screen_.uploadForPrint(urlPath);
        return;
    }
    if (format.sharesWorld)
        Utilities::ShareMCWorld(urlPath);
    else
        Utilities::ShareAnyFile(urlPath);
    // Both export panels close after each of their files: the toast then says what was made.
    if (format.panel != ExportPanel::None && screen_.closePanel) screen_.closePanel(format.panel);
}

// remove_all takes a single file or a whole folder and does not count a missing path as an error.
// Other errors are ignored too, as a leftover should not turn a stop into a failure.
void ExportActions::RemoveFile(const std::string& path) {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

std::string ExportActions::FinishedLabel(ExportKind kind, const std::string& before) const {
    const ExportFormat& format = FormatOf(kind);
    return format.doneLabel.empty() ? before : Text(format.doneLabel);
}

void ExportActions::SetLabel(ExportKind kind, const std::string& text) const {
    if (engine::ui::Text* label = labels_[static_cast<int>(kind)]) label->text = text;
}

void ExportActions::ReportFailure(ExportKind kind, const std::exception& failure,
                                  const std::string& labelBefore) {
    ReportFailure(kind, failure.what(), formats::IOProblemOf(failure), labelBefore);
}

// Takes the message and problem as values because Run stores them in its outcome, and the
// exception itself is gone by the time Finish reports it.
void ExportActions::ReportFailure(ExportKind kind, const std::string& what, formats::IOProblem problem,
                                  const std::string& labelBefore) {
    engine::Log::Error("Export failed: " + what);
    // The button is usable again, so the user can try once more after reading the alert.
    if (ShowsLoadingLabel(kind)) SetLabel(kind, labelBefore);
    // A full disk and a folder the app may not write into are said as such: the user can do something.
    const char* text = problem == formats::IOProblem::NoSpace      ? "export_failed_no_space_text"
                       : problem == formats::IOProblem::NotAllowed ? "export_failed_not_allowed_text"
                                                                   : "export_failed_text";
    Utilities::Alert(Text("export_failed_title"), Text(text));
}

// The app version is part of both keys, so a new version runs the test again and may send its own
// report.
std::string ExportActions::OkKey() {
    return std::string("MCPEExportedSuccessfullyOnVersion") + CUBEHARBOR_VERSION;
}

std::string ExportActions::ReportKey() {
    return std::string("MCPEExportErrorReportSentForVersion") + CUBEHARBOR_VERSION;
}

// A success is stored and later calls just enable the button. A failure is not stored, so the test
// is repeated on the next call.
void ExportActions::TestBedrockExport() {
    if (engine::Settings::GetInt(OkKey(), 0) == 1) {
        if (bedrockButton_) bedrockButton_->SetInteractable(true);
        return;
    }
    // An empty result and an exception both leave this false and take the same path below; the
    // exception is also logged.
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
    // Elsewhere than on a phone a failure ends here, without an alert or a report, and the button
    // keeps its state.
    if (!OnPhone()) return;
    Utilities::Alert(Text("TestExportFailedTitle"), Text("TestExportFailedDescription"));
    // The alert above comes with each failed test, but the report goes out once per version.
    if (engine::Settings::GetInt(ReportKey(), 0) == 1) return;
    std::map<std::string, std::string> entries = UsageEvents::DeviceEntries();
    entries["App version"] = CUBEHARBOR_VERSION;
    UsageEvents::Send("Test export failed", entries);
    // Stored after sending, so an exception from Send leaves the report open for another try.
    engine::Settings::SetInt(ReportKey(), 1);
}

}  // namespace app
