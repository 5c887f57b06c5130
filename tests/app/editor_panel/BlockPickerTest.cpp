// The block picker on the real editor scene, driven by the pointer as a user drives it: a drag from
// anywhere in it (an empty tile, a group's heading) scrolls it and it glides on; the wheel over it
// scrolls it and leaves the 3D view behind alone; its title names the group in view, each in turn.
#include <gtest/gtest.h>

#include "app/localisation/Language.h"
#include "app/shell/SceneServices.h"
#include "editing/CameraControl.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "support/app/InProcessEditor.h"

namespace app::test {
namespace {

using engine::TouchPhase;
using engine::Vector2;

class BlockPickerTest : public InProcessEditor {
  protected:
    void SetUp() override {
        InProcessEditor::SetUp();
        Click("MenuButton");
        Frames(20);  // the panel slides in
        scroll = Named("BlockScroll")->GetComponent<engine::ui::ScrollRect>();
    }
    static Vector2 CentreOf(engine::GameObject& object) {
        return object.GetComponent<engine::ui::RectTransform>()->pixelRect().center();
    }
    float Offset() const { return scroll->content->anchoredPosition().y; }
    static std::string Title() {
        return Named("MenuPanel")
            ->transform()
            .Find("Title")
            ->gameObject()
            .GetComponent<engine::ui::Text>()
            ->text;
    }
    engine::ui::ScrollRect* scroll = nullptr;
};

TEST_F(BlockPickerTest, ADragFromAnEmptyTileOrAHeadingScrollsItAndItGlidesOn) {
    // The blank tiles that fill the minerals' second row, and the wood group's heading.
    engine::GameObject* blank = Scene().FindFirst([](const engine::GameObject& o) {
        return o.name == "BlockPlaceholder" &&
               o.transform().parent()->gameObject().name == "BlockSectionMinerals";
    });
    ASSERT_NE(blank, nullptr);
    for (engine::GameObject* from : {blank, Named("BlockdelimWood")}) {
        SCOPED_TRACE(from->name);
        scroll->StopMovement();
        scroll->SetVerticalNormalizedPosition(1.0f);
        Frames(1);
        const Vector2 start = CentreOf(*from);
        const float before = Offset();
        engine::Input::FeedTouch(0, TouchPhase::Began, start);
        Step();
        for (int i = 1; i <= 5; ++i) {
            engine::Input::FeedTouch(0, TouchPhase::Moved, start + Vector2(0, 20.0f * i));
            Step();
        }
        engine::Input::FeedTouch(0, TouchPhase::Ended, start + Vector2(0, 100));
        Step();
        const float released = Offset();
        EXPECT_GT(released, before + 50.0f) << "the list followed the finger up";
        Frames(10);
        EXPECT_GT(Offset(), released + 5.0f) << "and glides on";
    }
}

TEST_F(BlockPickerTest, TheWheelScrollsThePickerAndNotTheViewBehind) {
    auto* camera = engine::Camera::main()->GetComponent<CameraControl>();
    const float zoom = camera->zoomFactor;
    engine::Input::FeedMouseMove(CentreOf(*Named("BlockScroll")));
    Step();
    const float before = Offset();
    engine::Input::FeedWheel(-3.0f);
    Step();
    EXPECT_GT(Offset(), before + 100.0f) << "three notches move it more than a row";
    EXPECT_EQ(camera->zoomFactor, zoom);
}

TEST_F(BlockPickerTest, TheTitleNamesTheGroupInView) {
    const ::Language& language = *Utilities::Language();
    const std::vector<std::string> groups = {language.GetString("editor_blocks_title"),
                                             language.GetString("BlockGroupMinerals"),
                                             language.GetString("BlockGroupWood"),
                                             language.GetString("BlockGroupConcrete"),
                                             language.GetString("BlockGroupGlass"),
                                             language.GetString("BlockGroupTerracotta"),
                                             language.GetString("BlockGroupGlazedTerracotta")};
    std::vector<std::string> seen;
    for (int step = 0; step <= 200; ++step) {
        scroll->SetVerticalNormalizedPosition(1.0f - step / 200.0f);
        Frames(1);
        if (seen.empty() || seen.back() != Title()) seen.push_back(Title());
    }
    EXPECT_EQ(seen, groups) << "top to bottom, each group once";
}

}  // namespace
}  // namespace app::test
