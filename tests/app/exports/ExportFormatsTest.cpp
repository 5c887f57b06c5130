// The table of export formats is what both screens show: every format of a panel is a button in that
// panel of the menu and of the editor, labelled from the string table, and a tap requests its export.
#include <gtest/gtest.h>

#include <set>

#include "app/editor_panel/MinecraftGUI.h"
#include "app/exports/ExportFormats.h"
#include "app/menu/Menu.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/app/AppTestSupport.h"

namespace app::test {
namespace {

namespace SceneManager = engine::SceneManager;

// Each test gets the app set up on its own temporary folder. The folder is a member, so it exists
// before SetUp and is removed only after TearDown has left the app, which still needs its path.
class ExportFormatsTest : public ::testing::Test {
  protected:
    void SetUp() override { UseAppInProcess(folder.Path()); }
    void TearDown() override { LeaveAppInProcess(folder.Path()); }
    TempFolder folder;
};

// Everything but ThreeDFiles maps to the Minecraft panel, ExportPanel::None included, so callers
// must leave out formats without a panel first, as the loop below does.
const char* PanelObject(ExportPanel panel) {
    return panel == ExportPanel::ThreeDFiles ? "ThreeDFileButtons" : "MinecraftButtons";
}

TEST_F(ExportFormatsTest, EveryRowOfAPanelIsAButtonOfThatPanelInBothScreensAndATapRequestsIt) {
    for (const char* sceneName : {"Menu", "Editor"}) {
        SCOPED_TRACE(sceneName);
        SceneManager::LoadScene(sceneName);
        SceneManager::Frame(1.0f / 60);
        engine::Scene& scene = *SceneManager::GetActiveScene();
        // Both screens are reached through their ExportScreen base, so the checks below are the
        // same for the menu and the editor.
        ExportScreen* screen = nullptr;
        if (auto* menu = scene.FindObjectOfType<Menu>()) screen = menu;
        if (auto* editor = scene.FindObjectOfType<MinecraftGUI>()) screen = editor;
        ASSERT_NE(screen, nullptr);
        for (const ExportFormat& format : ExportFormats()) {
            if (format.panel == ExportPanel::None) continue;
            SCOPED_TRACE(std::string(format.name));
            engine::GameObject* button = scene.Find(format.button);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->transform().parent()->gameObject().name, PanelObject(format.panel));
            engine::GameObject* label = scene.Find(format.LabelObject());
            ASSERT_NE(label, nullptr);
            EXPECT_FALSE(label->GetComponent<engine::ui::Text>()->text.empty());
            // The package button of the editor asks to save an unsaved creation first; the others request.
            if (format.kind == ExportKind::MCBXM && std::string(sceneName) == "Editor") continue;
            auto* control = button->GetComponent<engine::ui::Button>();
            // The Bedrock button is authored unusable in the editor until its writer has worked,
            // so the control is switched on here instead of running a test export.
            control->SetInteractable(true);
            control->onClick.Invoke();
            EXPECT_TRUE(screen->exports.IsRequested(format.kind));
            // No frame runs between the tap and this line, so the request is never started.
            // Clearing the flags keeps a tap from passing on a request left by an earlier row.
            screen->exports.requested.fill(false);
        }
    }
}

TEST(ExportFormats, NamesAndRequestsAreUniqueAndEveryRequestHasItsRow) {
    std::set<std::string_view> names, buttons;
    std::set<ExportKind> kinds;
    for (const ExportFormat& format : ExportFormats()) {
        EXPECT_TRUE(names.insert(format.name).second) << format.name;
        EXPECT_FALSE(format.suffix.empty()) << format.name;
        // Comparing the two null checks with != demands exactly one writer: a row with both, or
        // with neither, fails.
        EXPECT_TRUE((format.write == nullptr) != (format.writeSet == nullptr))
            << format.name << " writes one way";
        // Rows without a request share the kind None, so only real kinds have to be unique.
        if (format.kind != ExportKind::None) {
            EXPECT_TRUE(kinds.insert(format.kind).second) << format.name;
        }
        if (format.panel != ExportPanel::None) {
            EXPECT_TRUE(buttons.insert(format.button).second) << format.name;
            EXPECT_NE(format.kind, ExportKind::None) << format.name << " has a button but no request";
        }
    }
    // Kinds are numbered from 0 to kExportKindCount - 1, and the row found for each must carry
    // that same kind. A new kind without a row is caught here.
    for (int kind = 0; kind < kExportKindCount; ++kind)
        EXPECT_EQ(FormatOf(static_cast<ExportKind>(kind)).kind, static_cast<ExportKind>(kind));
    EXPECT_EQ(FindExportFormat("stl-print")->kind, ExportKind::Farrowby);
    // An unknown name gives null instead of a fallback row, so a caller with a name from outside
    // has to check the result.
    EXPECT_EQ(FindExportFormat("no-such-format"), nullptr);
}

}  // namespace
}  // namespace app::test
