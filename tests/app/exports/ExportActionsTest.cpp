// The export actions on the real editor scene, frame by frame: a request starts on the screen's next
// frame, its label reads "loading" through the 0.05 s wait and the export runs after it (on a work
// thread, one after another in the order they started); the Bedrock test export's per-version settings
// gate the Bedrock button; a writer that fails shows the alert in the user's language and leaves the
// screen working.
#include <gtest/gtest.h>

#include "app/exports/ExportActions.h"
#include "app/localisation/Language.h"
#include "app/shell/BusyPanel.h"
#include "app/shell/Toast.h"
#include "editing/BlockEditor.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "storage/Database.h"
#include "storage/StreamingAssets.h"
#include "support/app/InProcessEditor.h"
#include "support/app/LogCapture.h"

namespace app::test {
namespace {

const std::vector<PositionBlock> kBlocks = {
    {ColorCode::Stone, 2, 0, 2}, {ColorCode::Dirt, 3, 0, 2}, {ColorCode::Glass, 3, 1, 2}};

class ExportActionsTest : public InProcessEditor {
  protected:
    void SetUp() override {
        InProcessEditor::SetUp();
        editor->BlockEditor()->LoadBlocks(std::span<const PositionBlock>(kBlocks));
    }
    static bool BedrockUsable() {
        return Scene()
            .Find(ExportActions::kBedrockButton)
            ->GetComponent<engine::ui::Button>()
            ->interactable();
    }
    // The creation as a stored one, so that its package can be packed.
    void Store(const std::string& id, const std::string& name) {
        WriteCreationFolder(folder / "data" / "Models" / "Local" / id, kBlocks, Editor::kNewBuildSize);
        ASSERT_TRUE(editor->Load(id, false));
        editor->MetaData.name = name;
    }
    // Writers fail: the cache folder lies under a file.
    void BlockTheCache() {
        WriteText(folder / "blocked", "a file, not a folder");
        engine::Paths::SetTemporaryCachePath(folder / "blocked" / "cache");
    }
};

// What the log says, in order, of the exports' steps: the print order begun and uploaded, the usage
// events, the files shared (by extension).
std::vector<std::string> ExportSteps(const LogCapture& log) {
    std::vector<std::string> steps;
    for (const std::string& line : log.lines) {
        for (const char* prefix : {"Shared file: ", "Shared MCWorld: "})
            if (line.rfind(prefix, 0) == 0) steps.push_back(fs::path(line).extension().string());
        for (const char* event :
             {"Print order begun", "Print upload", "Minecraft JAVA Export", "Minecraft MCPE Export"})
            if (line.find(event) != std::string::npos) steps.push_back(event);
    }
    return steps;
}

TEST_F(ExportActionsTest, RequestsOfOneFrameStartOnTheNextInOrderAndExportAfterTheWait) {
    Store("1700000000", "Tower");
    // The menu's print order, on this scene's labels, so that all seven kinds run.
    ExportActions::Screen screen;
    screen.creation = [this] { return gui->creation; };
    screen.beginPrintOrder = [] { engine::Log::Info("Print order begun"); };
    screen.uploadForPrint = [](const std::string& path) { engine::Log::Info("Print upload: " + path); };
    gui->exports.Attach(*gui, std::move(screen));

    LogCapture log;
    const std::string stlBefore = Label("STLButtonText");
    // Pressed in reverse order within one frame.
    gui->exports.Request(ExportKind::MCPE);
    gui->exports.Request(ExportKind::NBT);
    gui->exports.Request(ExportKind::MCBXM);
    gui->exports.Request(ExportKind::PLY);
    gui->exports.Request(ExportKind::OBJ);
    gui->exports.Request(ExportKind::STL);
    gui->exports.Request(ExportKind::Farrowby);
    EXPECT_EQ(Label("STLButtonText"), stlBefore) << "a button only records its request";
    EXPECT_TRUE(ExportSteps(log).empty());

    Frames(1, 0.02f);
    for (int kind = 0; kind < kExportKindCount; ++kind)
        EXPECT_FALSE(gui->exports.requested[kind]) << "request " << kind << " was cleared when it started";
    const std::vector<std::string> firstSteps = {"Print order begun", "Minecraft JAVA Export",
                                                 "Minecraft MCPE Export"};
    EXPECT_EQ(ExportSteps(log), firstSteps);
    // Through the wait (0, 0.02 and 0.04 s after the start) the labels say so and nothing is exported.
    for (int frame = 0; frame < 3; ++frame) {
        for (const char* label : {"STLButtonText", "OBJButtonText", "PLYButtonText", "MCBXMButtonText"})
            EXPECT_EQ(Label(label), "Loading...") << label << " on waiting frame " << frame;
        EXPECT_TRUE(Centred(ExportActions::kBusyIndicator));
        EXPECT_EQ(ExportSteps(log), firstSteps);
        Frames(1, 0.02f);
    }

    FramesUntilExportsEnd();
    std::vector<std::string> all = firstSteps;
    for (const char* step : {"Print upload", ".stl", ".obj", ".ply", ".mcharbor", ".nbt", ".mcworld"})
        all.push_back(step);
    EXPECT_EQ(ExportSteps(log), all) << log.All();
    EXPECT_EQ(Label("STLButtonText"), "STL");
    EXPECT_EQ(Label("OBJButtonText"), "OBJ");
    EXPECT_EQ(Label("PLYButtonText"), Language::Current()->GetString("ply_with_colors"));
    EXPECT_EQ(Label("MCBXMButtonText"), Language::Current()->GetString("share"));
    EXPECT_FALSE(Centred(ExportActions::kBusyIndicator)) << "parked once every export ended";
    EXPECT_TRUE(fs::is_regular_file(gui->exports.urlPath)) << "the last export, the world, was written";
}

TEST_F(ExportActionsTest, TheEditorNamesAnUnnamedStructureAndPutsThe3DFilesPanelAway) {
    LogCapture log;
    gui->TogglePrintMenu(false);
    ASSERT_TRUE(Centred("PrintPanel"));
    gui->exports.Request(ExportKind::NBT);
    gui->exports.Request(ExportKind::STL);
    Frames(1);
    FramesUntilExportsEnd();
    const std::vector<std::string> steps = {"Minecraft JAVA Export", ".stl", ".nbt"};
    EXPECT_EQ(ExportSteps(log), steps) << log.All();
    EXPECT_FALSE(Centred("PrintPanel"));
    EXPECT_FALSE(Centred("DismissButton"));
    EXPECT_EQ(fs::path(gui->exports.urlPath).stem(), "New Creation");
}

TEST_F(ExportActionsTest, TheBedrockButtonIsUsableOnlyOnceTheWriterWorkedOnThisVersion) {
    ASSERT_FALSE(BedrockUsable()) << "authored unusable";
    // A success on another version does not count, and a writer that fails keeps the button unusable
    // without an alert or a report on a desktop, but the Minecraft panel still opens.
    engine::Settings::SetInt("MCPEExportedSuccessfullyOnVersion0.0.1", 1);
    BlockTheCache();
    LogCapture failing;
    gui->TestExportAndToggleMinecraftMenu();
    EXPECT_FALSE(BedrockUsable());
    EXPECT_TRUE(Centred("MinecraftPanel"));
    EXPECT_FALSE(Centred("AlertPanel"));
    EXPECT_FALSE(failing.Has("Test export failed"));
    EXPECT_EQ(engine::Settings::GetInt(ExportActions::OkKey(), 0), 0);
    EXPECT_EQ(engine::Settings::GetInt(ExportActions::ReportKey(), 0), 0);
    gui->MenuBackButton();

    // The writer works again: the test world is written, remembered for this version, and the button
    // becomes usable.
    engine::Paths::SetTemporaryCachePath(folder / "cache");
    gui->TestExportAndToggleMinecraftMenu();
    EXPECT_TRUE(BedrockUsable());
    EXPECT_EQ(engine::Settings::GetInt(ExportActions::OkKey(), 0), 1);
    EXPECT_EQ(ExportActions::OkKey(), std::string("MCPEExportedSuccessfullyOnVersion") + CUBEHARBOR_VERSION);
    EXPECT_EQ(ExportActions::ReportKey(),
              std::string("MCPEExportErrorReportSentForVersion") + CUBEHARBOR_VERSION);
}

TEST_F(ExportActionsTest, ARememberedSuccessMakesTheButtonUsableWithoutWritingAWorld) {
    engine::Settings::SetInt(ExportActions::OkKey(), 1);
    BlockTheCache();  // a test world could not be written now
    gui->TestExportAndToggleMinecraftMenu();
    EXPECT_TRUE(BedrockUsable());
    EXPECT_TRUE(Centred("MinecraftPanel"));
    EXPECT_FALSE(fs::exists(folder / "cache" / "InfiniteWorld")) << "no test world was written";
}

TEST_F(ExportActionsTest, AFailingWriterShowsTheAlertInTheUsersLanguageAndTheScreenKeepsWorking) {
    Language::Current()->SetLanguage(Utilities::GetStreamingAssetFile(Language::kFileName),
                                     Language::kSwedish);
    const std::string stlBefore = Label("STLButtonText");
    BlockTheCache();
    LogCapture log;
    gui->exports.Request(ExportKind::STL);
    Frames(1);
    FramesUntilExportsEnd();
    EXPECT_TRUE(Centred("AlertPanel"));
    EXPECT_EQ(Label("AlertPanelTitle"), "Exporten misslyckades");
    EXPECT_EQ(Label("AlertPanelDetails"), Language::Current()->GetString("export_failed_text"));
    EXPECT_FALSE(Label("AlertPanelDetails").empty());
    EXPECT_EQ(Label("STLButtonText"), stlBefore) << "the label is put back for another try";
    EXPECT_FALSE(log.Has("Shared file: ")) << "nothing is shared";
    EXPECT_TRUE(log.Has("Export failed: ")) << log.All();
    EXPECT_FALSE(Centred(ExportActions::kBusyIndicator));

    // The screen still works: the alert goes away, a tool is selected, and the next export succeeds.
    gui->HideAlert();
    EXPECT_FALSE(Centred("AlertPanel"));
    gui->HandleToolSelection(1);
    Frames(1);
    EXPECT_EQ(editor->SelectedTool(), Editor::Tool::EraseBlocks);
    engine::Paths::SetTemporaryCachePath(folder / "cache");
    gui->exports.Request(ExportKind::OBJ);
    Frames(1);
    FramesUntilExportsEnd();
    EXPECT_TRUE(log.Has("Shared file: ")) << log.All();
    EXPECT_EQ(Label("OBJButtonText"), "OBJ");
}

// After each file the panel of its button closes and the toast says, in the user's language, what was
// made: its title and the file's name, with "Show in folder" on the desktop. (The world, whose icon is a
// picture rendered then, is seen in the app's runs.)
TEST_F(ExportActionsTest, EachExportClosesItsPanelAndTheToastSaysWhatItMade) {
    struct Case {
        ExportKind kind;
        const char* panel;
        const char* language;
        const char* title;
        const char* file;
    };
    engine::Settings::SetInt(ExportActions::OkKey(), 1);
    for (const Case& c : std::vector<Case>{
             {ExportKind::STL, "PrintPanel", Language::kEnglish, "Saved", "New Creation.stl"},
             {ExportKind::NBT, "MinecraftPanel", Language::kEnglish, "Saved", "New Creation.nbt"},
             {ExportKind::Schem, "MinecraftPanel", Language::kSwedish, "Sparat", "New Creation.schem"},
             {ExportKind::PLY, "PrintPanel", Language::kSwedish, "Sparat", "New Creation.ply"}}) {
        SCOPED_TRACE(c.file);
        Language::Current()->SetLanguage(Utilities::GetStreamingAssetFile(Language::kFileName), c.language);
        if (std::string(c.panel) == "PrintPanel")
            gui->TogglePrintMenu(false);
        else
            gui->TestExportAndToggleMinecraftMenu();
        ASSERT_TRUE(Centred(c.panel));
        gui->exports.Request(c.kind);
        Frames(1);
        FramesUntilExportsEnd();
        EXPECT_FALSE(Centred(c.panel)) << "the panel closes after its file";
        EXPECT_FALSE(Centred("DismissButton"));
        const Toast* toast = Toast::Of(Scene());
        ASSERT_NE(toast, nullptr);
        EXPECT_TRUE(toast->IsShowing());
        EXPECT_EQ(toast->message().title, c.title);
        EXPECT_EQ(toast->message().detail, c.file);
        EXPECT_EQ(toast->message().file, gui->exports.urlPath);
        EXPECT_TRUE(toast->ShowInFolderButton->activeSelf()) << "a desktop offers the file's folder";
    }
}

// The busy box covers the screen while the file is written; Cancel stops it: no file is left, nothing is
// shared, the label is put back and the toast says that nothing was saved.
TEST_F(ExportActionsTest, CancelStopsAnExportAndLeavesNoFile) {
    // A big build, so that its mesh file takes a while to write.
    std::vector<PositionBlock> blocks;
    for (int x = 0; x < 48; ++x)
        for (int y = 0; y < 48; ++y)
            for (int z = 0; z < 48; ++z)
                if ((x + y + z) % 2 == 0) blocks.emplace_back(ColorCode::Stone, x, y, z);
    editor->ChangeBuildSize(48);
    editor->BlockEditor()->LoadBlocks(std::span<const PositionBlock>(blocks));
    Frames(2);
    LogCapture log;
    gui->exports.Request(ExportKind::OBJ);
    BusyPanel* busy = BusyPanel::Of(Scene());
    ASSERT_NE(busy, nullptr);
    for (int i = 0; i < 20 && !busy->IsBlocking(); ++i) Frames(1);
    ASSERT_TRUE(busy->IsBlocking()) << "the writer is under way behind the busy box";
    EXPECT_TRUE(Centred(ExportActions::kBusyIndicator));
    busy->CancelClicked();
    FramesUntilExportsEnd();
    EXPECT_FALSE(Centred(ExportActions::kBusyIndicator));
    EXPECT_FALSE(log.Has("Shared file: ")) << log.All();
    EXPECT_FALSE(fs::exists(folder / "cache" / "New Creation.obj"));
    for (const auto& entry : fs::recursive_directory_iterator(folder / "cache"))
        EXPECT_NE(entry.path().extension(), ".obj") << entry.path();
    EXPECT_EQ(Label("OBJButtonText"), "OBJ");
    const Toast* toast = Toast::Of(Scene());
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->message().title, "Stopped, nothing saved");
    EXPECT_EQ(toast->message().kind, Toast::Kind::Stopped);
    EXPECT_FALSE(toast->ShowInFolderButton->activeSelf());
}

}  // namespace
}  // namespace app::test
