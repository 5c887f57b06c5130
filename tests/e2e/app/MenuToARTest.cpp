// The AR path from the menu, run whole and headless: the browser, a creation's detail panel, its AR
// button, and the AR scene opens with that creation (the menu's hand-over), placed on the simulated
// floor; its list holds the user's creations and the exit leads back to the menu.
#include <gtest/gtest.h>

#include "support/app/MenuTestSupport.h"

namespace app::test {
namespace {

TEST(MenuToAR, TheDetailPanelsARButtonOpensTheARViewerWithThatCreation) {
    TempFolder dir;
    AddCreation(dir, "Castle", "20-01-01 10-00-00");
    AddCreation(dir, "Pingis", "20-01-02 10-00-00");
    const std::string script = kToMyCreations + "click Cellbutton20-01-01 10-00-00\nframes 20\n" +
                               TextsStep(dir, "detail") + "click ARButton\nframes 10\n" +
                               TextsStep(dir, "ar") + "wait 2.1\nclick ButtonPlaceCreation\nframes 5\n" +
                               Shot(dir, "menu_to_ar") + "click CreationButton\nframes 20\n" +
                               TextsStep(dir, "list") + "click ExitButton\nframes 10\n" +
                               TextsStep(dir, "back");
    ExpectRun(RunAppScript(dir.Path(), script));
    EXPECT_EQ(TextOf(ReadTexts(dir / "detail.jsonl"), "CreationText"), "Castle");
    EXPECT_EQ(TextOf(ReadTexts(dir / "ar.jsonl"), "TextCreationName"), "Castle")
        << "the creation handed over";
    const auto list = ReadTexts(dir / "list.jsonl");
    int cells = 0;
    for (auto [it, end] = list.equal_range("Title"); it != end; ++it)
        cells += it->second == "Castle" || it->second == "Pingis";
    EXPECT_EQ(cells, 2) << "the AR list shows the user's creations in the shared cells";
    EXPECT_EQ(ReadTexts(dir / "back.jsonl").count("StartText"), 1u) << "back in the menu";
}

}  // namespace
}  // namespace app::test
