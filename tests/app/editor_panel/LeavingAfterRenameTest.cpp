// Leaving the editor after a rename, on the real editor scene: the new name is a change, so the
// save-changes question comes up instead of the menu; once saved, or when the name typed is the one it
// had, the editor leaves at once.
#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "support/app/InProcessEditor.h"
#include "support/app/OffscreenRendering.h"

namespace app::test {
namespace {

struct Case {
    const char* what;
    bool savedAs;          // saved under "Castle" before the rename
    std::string newName;   // typed into the rename panel
    bool savedAfterwards;  // saved after the rename
    bool asks;             // leaving shows the save-changes question
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

class LeavingAfterRename : public InProcessEditor, public ::testing::WithParamInterface<Case> {
  protected:
    // Saving renders the preview.
    static void SetUpTestSuite() { OffscreenRendering::Open(); }
    static void TearDownTestSuite() { OffscreenRendering::Close(); }
    void Rename(const std::string& name) {
        Click("OptionsButton");
        Click("RenameButton");
        Scene().Find("ChangeNameInputField")->GetComponent<engine::ui::InputField>()->SetText(name);
        Click("ChangeNameButton");
        Frames(1);
    }
    OffscreenRendering rendering;
};

TEST_P(LeavingAfterRename, AsksExactlyWhenTheNameIsNotSaved) {
    const Case& c = GetParam();
    if (c.savedAs) {
        editor->MetaData.name = "Castle";
        editor->Save(false);
    }
    Rename(c.newName);
    EXPECT_EQ(editor->MetaData.name.value_or(""), c.newName);
    if (c.savedAfterwards) editor->Save(false);
    EXPECT_EQ(editor->CheckChangesMade(), c.asks);
    Click("ExitButton");
    Frames(1);
    EXPECT_EQ(Centred("SaveChangePanel"), c.asks);
    EXPECT_EQ(Centred("LoadingPanel"), !c.asks) << "leaving for the menu";
}

INSTANTIATE_TEST_SUITE_P(Cases, LeavingAfterRename,
                         ::testing::Values(Case{"a new creation renamed", false, "Castle", false, true},
                                           Case{"a saved creation renamed", true, "Tower", false, true},
                                           Case{"renamed and then saved", false, "Castle", true, false},
                                           Case{"given the name it was saved under", true, "Castle", false,
                                                false}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace app::test
