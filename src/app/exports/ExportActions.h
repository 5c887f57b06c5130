#pragma once
// The export actions both screens share (the main menu on the creation of its detail panel, the editor
// panel on the open creation): a button only records a request; the screen's next frame starts the
// routine of each request, which shows that it is working (the button's label reads "loading" and the
// busy box comes up over the screen), waits 0.05 s so that this is drawn, exports, hands the file to the
// share call, puts the label back, closes the panel of its button and says in the toast what it made
// ("Saved" and the file's name, with "Show in folder" on the desktop). An export whose writer fails ends
// with the screen's alert in the user's language and the label put back; nothing is shared then.
//
// The writer runs on a work thread while the frames go on, one export at a time in the order they
// started, with the screen's editing input at rest meanwhile: so the busy box can show how far it has
// come once it takes more than a second, and its Cancel button stops it; a stopped export leaves no file
// and says so in the toast.
//
// A screen derives from ExportScreen, gives it an ExportActions::Screen in Start, calls
// StartRequestedExports() from its Update and binds its buttons to the operations below
// ("Menu.shouldExportSTL()", "MinecraftGUI.TestExportAndToggleMinecraftMenu()"); RegisterExportOperations
// in the scene registry lists them, one request per row of the table of formats (ExportFormats.h). Scene
// contract (objects found by name when the screen starts; each is optional): the export buttons' labels
// (the table's button names + "Text"), the Bedrock button "MCPEButton" (made unusable); the scene's busy
// box (BusyPanel.h, "ExportBusyIndicator") and toast (Toast.h).
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "app/exports/ExportFormats.h"
#include "engine/Routine.h"
#include "formats/Errors.h"

class Creation;

namespace engine {
class Component;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace app {

class ExportActions {
  public:
    static constexpr float kLabelDrawWait = 0.05f;  // seconds between "loading" and the export
    static constexpr const char* kBusyIndicator = "ExportBusyIndicator";
    static constexpr const char* kBedrockButton = "MCPEButton";

    // How one screen's exports differ.
    struct Screen {
        // The creation the exports act on, asked when an export runs; none: nothing is exported.
        std::function<::Creation*()> creation;
        // The Bedrock world's icon: the editor renders a fresh preview, the menu takes the stored one;
        // none keeps the template's icon.
        std::function<std::optional<std::string>(::Creation&)> worldIcon;
        // The structure's name for an unnamed creation: the editor says "New Creation", the menu passes
        // the missing name on.
        std::optional<std::string> unnamedStructureName;
        // After an export of one of the panels (the 3D files, Minecraft): that panel and the dismiss
        // button back to rest.
        std::function<void(ExportPanel)> closePanel;
        // The menu's print order: its first step (loading cogs, order panel closed) and the upload of
        // the print-service STL.
        std::function<void()> beginPrintOrder;
        std::function<void(const std::string& stlPath)> uploadForPrint;
        // The menu plays the Up sound on every request.
        bool soundOnRequest = false;
    };

    // The request flags, cleared when their routine starts.
    std::array<bool, kExportKindCount> requested{};
    std::string urlPath;  // the last exported file

    // Finds the labels, the Bedrock button and the busy indicator in the owner's scene.
    void Attach(const engine::Component& owner, Screen screen);
    void Request(ExportKind kind);
    bool IsRequested(ExportKind kind) const { return requested[static_cast<int>(kind)]; }
    // Clears every set flag and starts its routine, in the order of ExportKind.
    void StartRequested();
    // The routine of one export (started by StartRequested).
    engine::Routine Run(ExportKind kind);

    // The Bedrock test export: once per app version (the setting OkKey() set to 1 on success) a world of
    // one Stone block is written; while it has never succeeded the Bedrock button stays unusable. A
    // failure on a phone shows the alert and, once per version, sends the failure report.
    void TestBedrockExport();
    static std::string OkKey();
    static std::string ReportKey();

    // The label a finished export shows: its format's done label ("STL", the coloured-PLY text, the
    // package's "Share"), or what the label read before the export.
    std::string FinishedLabel(ExportKind kind, const std::string& before) const;

    // Whether an export has started and not yet ended.
    bool Running() const { return routines_ > 0; }

  private:
    // How the work of one export ended: its file, a request to stop, or the writer's reason.
    struct Outcome {
        std::string path;
        bool stopped = false;
        std::optional<std::string> failure;
        formats::IOProblem problem = formats::IOProblem::Other;
    };
    void FirstStep(ExportKind kind, std::string& labelBefore);
    void Finish(ExportKind kind, const Outcome& outcome, const std::string& labelBefore);
    void Share(ExportKind kind);
    static void RemoveFile(const std::string& path);
    void SetLabel(ExportKind kind, const std::string& text) const;
    // Logs the failure and shows the alert, whose text says what the user can do about a full disk or a
    // folder the app may not write into.
    void ReportFailure(ExportKind kind, const std::string& what, formats::IOProblem problem,
                       const std::string& labelBefore);
    void ReportFailure(ExportKind kind, const std::exception& failure, const std::string& labelBefore);

    const engine::Component* owner_ = nullptr;
    Screen screen_;
    std::array<engine::ui::Text*, kExportKindCount> labels_{};
    engine::ui::Button* bedrockButton_ = nullptr;
    uint64_t turnsGiven_ = 0, turnsServed_ = 0;  // exports run one at a time, in the order they started
    int routines_ = 0;                           // export routines under way
    std::optional<std::string> worldIcon_;       // rendered by the Bedrock export's first step
};

// The operations a screen's export buttons are bound to, named as the scene files name them.
class ExportScreen {
  public:
    ExportActions exports;

    // The Bedrock test export, then the screen's Minecraft panel opens.
    void TestExportAndToggleMinecraftMenu() {
        exports.TestBedrockExport();
        OpenMinecraftPanel();
    }

  protected:
    ~ExportScreen() = default;
    // ToggleMinecraftMenu(false) of the screen.
    virtual void OpenMinecraftPanel() = 0;
    // From the screen's Update.
    void StartRequestedExports() { exports.StartRequested(); }
};

}  // namespace app
