// The buttons that wait for a name (rename, and the save panels' save and save-as), on the real editor
// scene: until the typed name lets them be used they show as disabled buttons in their place, never as
// a gap, and once usable the button itself is seen there.
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"
#include "support/app/InProcessEditor.h"

namespace app::test {
namespace {

struct Gated {
    const char* openWith;  // the options panel's button
    const char* field;
    const char* button;
};

class NameButtonsTest : public InProcessEditor {
  protected:
    // Which of the button and its disabled stand-in is drawn on top at the button's centre.
    static std::string SeenAt(const std::string& button) {
        const engine::Vector2 centre =
            Named(button.c_str())->GetComponent<engine::ui::RectTransform>()->pixelRect().center();
        const std::vector<engine::ui::GraphicEntry> drawn = engine::ui::CollectGraphics(Scene());
        for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
            if (!it->drawn || !it->toPixels.Apply(it->rect).Contains(centre)) continue;
            for (const engine::Transform* up = &it->graphic->transform(); up; up = up->parent())
                if (up->gameObject().name == button || up->gameObject().name == button + "Disabled")
                    return up->gameObject().name;
            return it->graphic->gameObject().name;
        }
        return "nothing";
    }
};

TEST_F(NameButtonsTest, AButtonWaitingForANameShowsDisabledInItsPlace) {
    for (const Gated& g : {Gated{"RenameButton", "ChangeNameInputField", "ChangeNameButton"},
                           Gated{"SaveAndQuitButton", "SaveNameInputField", "SaveButton"},
                           Gated{"SaveNoQuitButton", "SaveNoQuitInputField", "SaveButtonNoQuit"},
                           Gated{"SaveNoQuitButton", "SaveNoQuitInputField", "SaveAsButtonNoQuit"}}) {
        SCOPED_TRACE(g.button);
        Click("OptionsButton");
        Click(g.openWith);
        Frames(2);
        const std::string button = g.button;
        EXPECT_EQ(SeenAt(button), button + "Disabled") << "no name yet";
        Named(g.field)->GetComponent<engine::ui::InputField>()->SetText("Castle");
        Frames(2);
        EXPECT_EQ(SeenAt(button), button) << "a name typed";
        Click("DismissButton");
        Frames(2);
    }
}

}  // namespace
}  // namespace app::test
