// The main menu run whole, headless from the built executable with scripts, as a user's sessions go:
// the first start, a new creation and back, the creations browser with none, one and many creations,
// every action of the detail panel with what it leaves in the data folder, the featured tab and keeping
// a copy, the rating prompt, Swedish, and a creation package handed over on the command line. Each run
// also takes screenshots into the scratch folder (kept with CUBEHARBOR_KEEP_SCREENSHOTS=DIR).
#include <gtest/gtest.h>

#include <algorithm>

#include "storage/CreationPackage.h"
#include "storage/Database.h"
#include "support/app/MenuTestSupport.h"

namespace app::test {
namespace {

// The scratch folder starts without settings, so this run counts as the very first one. One
// process is looked at twice, before and after the click on the start button.
TEST(MenuApp, TheFirstStartShowsTheStartScreenThenTheRootMenuWithoutTheRatingPrompt) {
    TempFolder dir;
    // Each step of the script ends in a newline and the steps run in order. The texts are written
    // out once on the start screen and again 20 frames after the click, so the two sets can be
    // compared within one run.
    ExpectRun(RunAppScript(dir.Path(), "frames 3\n" + TextsStep(dir, "start") + Shot(dir, "first_start") +
                                           "click StartButton\nframes 20\n" + TextsStep(dir, "root") +
                                           Shot(dir, "root_menu")));
    const auto start = ReadTexts(dir / "start.jsonl");
    EXPECT_EQ(TextOf(start, "StartText"), "Play");
    // A text that is not on show has no entry among the texts read back, so a count of 0 is how
    // these tests state absence. TextOf serves where one known label must have one known text.
    EXPECT_EQ(start.count("NewCreationText"), 0u) << "the root menu waits below the screen";
    EXPECT_EQ(start.count("RatePanelTitle"), 0u) << "no rating prompt on the first start";
    const auto root = ReadTexts(dir / "root.jsonl");
    EXPECT_EQ(root.count("StartText"), 0u);
    for (const auto& [label, text] :
         std::vector<std::pair<std::string, std::string>>{{"NewCreationText", "New Creation"},
                                                          {"MyCreationsText", "My Creations"},
                                                          {"InspirationText", "Inspiration"}})
        EXPECT_EQ(TextOf(root, label), text);
    // Both settings are read from the data folder after the run. They count different things: a
    // trip to the editor and back within one run leaves MainMenuAwakeCount at 2, as the next test
    // shows.
    EXPECT_EQ(SettingIn(dir.Path(), "AppLaunchCount"), 1);
    EXPECT_EQ(SettingIn(dir.Path(), "MainMenuAwakeCount"), 1);
}

TEST(MenuApp, NewCreationOpensAnEmptyEditorEvenAfterADetailPanelAndBackLeadsToTheMenu) {
    TempFolder dir;
    // Without this setting the first editor would open with the first-use pages and hold "Pingis",
    // as the last test of the file shows, and the expected name "New Creation" would not be there.
    SeedSettings(dir.Path(), R"({"HasPlayedEditorOnboarding": 1})");
    AddCreation(dir, "Castle", "20-01-01 10-00-00");
    // The script looks at the castle first and goes back through both panels before it asks for a
    // new creation. A selection left over from the detail panel would then show as "Castle" in the
    // editor's name or as a second castle in the store.
    const std::string script = kToMyCreations + "click Cellbutton20-01-01 10-00-00\nframes 20\n" +
                               TextsStep(dir, "detail") + "click BackButtonCreationPanel\nframes 20\n" +
                               "click BackButtonMakingPanel\nframes 20\nclick NewCreationButton\nframes 8\n" +
                               TextsStep(dir, "editor") + Shot(dir, "new_creation") +
                               SaveAndLeaveEditor("Mine") + TextsStep(dir, "back");
    ExpectRun(RunAppScript(dir.Path(), script));
    EXPECT_EQ(TextOf(ReadTexts(dir / "detail.jsonl"), "CreationText"), "Castle");
    const auto editor = ReadTexts(dir / "editor.jsonl");
    EXPECT_EQ(TextOf(editor, "EditorNameText"), "New Creation");
    // The start screen's text is the sign that the menu scene is on show again: leaving the editor
    // leads to the start screen, not to the panel the user came from.
    EXPECT_EQ(ReadTexts(dir / "back.jsonl").count("StartText"), 1u);
    EXPECT_EQ(SettingIn(dir.Path(), "MainMenuAwakeCount"), 2);
    // The save kept a second creation beside the one viewed: a new one, not the castle again.
    const std::vector<std::string> ids = LocalCreations(dir.Path());
    ASSERT_EQ(ids.size(), 2u);
    // The indexes rest on the order in which the store's IDs are listed: the seeded castle is
    // expected first and the creation saved during the run after it.
    EXPECT_EQ(NameOf(dir, ids[0]), "Castle");
    EXPECT_NE(NameOf(dir, ids[1]), "Castle");
}

// The three counts cover the three forms of the title: none falls back to the plain heading, one
// takes the singular, and more take the plural. The empty picture belongs to the first form alone.
TEST(MenuApp, TheBrowserTitleAndEmptyPictureFollowTheNumberOfCreations) {
    struct Case {
        int creations;
        std::string title;
        bool empty;
    };
    for (const Case& c :
         std::vector<Case>{{0, "My Creations", true}, {1, "1 Creation", false}, {7, "7 Creations", false}}) {
        // A folder of its own for each case keeps the counts apart; in a shared one the creations
        // of earlier cases would add to the later ones.
        TempFolder dir;
        const char* kinds[] = {"Castle", "Pagoda", "Balloon", "Volcano", "Reef", "Mech", "Galleon"};
        // The day in the ID is i + 1, so i = 0 stores "Castle" as 20-01-01 and i = 6 stores
        // "Galleon" as 20-01-07. A case may ask for at most seven creations, the number of names
        // in the array.
        for (int i = 0; i < c.creations; ++i)
            AddCreation(dir, kinds[i], "20-01-0" + std::to_string(i + 1) + " 10-00-00");
        ExpectRun(RunAppScript(dir.Path(), kToMyCreations + TextsStep(dir, "list") +
                                               Shot(dir, "browser_" + std::to_string(c.creations))));
        const auto list = ReadTexts(dir / "list.jsonl");
        EXPECT_EQ(TextOf(list, "MyCreationsTitle"), c.title);
        EXPECT_EQ(list.count("EmptyText"), c.empty ? 1u : 0u) << c.creations;
        if (c.creations == 7) {
            // Newest first: the largest storage ID leads.
            auto [first, last] = list.equal_range("Title");
            // Every cell's title carries the same label, so equal_range yields them as one run and
            // its first entry stands for the leading cell. The assertion stops the test before an
            // empty range would be dereferenced.
            ASSERT_NE(first, last);
            EXPECT_EQ(first->second, "Galleon");
        }
    }
}

TEST(MenuApp, RenameDuplicateAndDeleteChangeTheStoreAndTheListFollows) {
    // All runs of this test share one folder, and each new process starts from what the one before
    // it left on disk. The order rename, duplicate, delete therefore matters, and the IDs are read
    // again after each change.
    TempFolder dir;
    // Four starts: a user who has rated already sees no rating prompt on the fourth.
    SeedSettings(dir.Path(), R"({"HasSentToRating": 1})");
    AddCreation(dir, "Castle", "20-01-01 10-00-00");
    const std::string open = kToMyCreations + "click Cellbutton20-01-01 10-00-00\nframes 20\n";
    // Rename: the field starts with the name; typing adds to it.
    ExpectRun(RunAppScript(
        dir.Path(),
        open + "click MoreButton\nframes 2\n" + Shot(dir, "more_panel") + "click RenameButton\nframes 2\n" +
            Shot(dir, "rename_panel") +
            "click SaveNameInputField\ntext  Two\nframes 2\nclick RenameConfirmButton\nframes 4\n" +
            TextsStep(dir, "renamed") + Shot(dir, "renamed")));
    // The seeded ID is no longer valid after the rename, because saving gave the creation another
    // one. Later steps must use the ID found here.
    std::vector<std::string> ids = LocalCreations(dir.Path());
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_NE(ids[0], "20-01-01 10-00-00") << "a plain save moves the creation to a fresh ID";
    EXPECT_EQ(NameOf(dir, ids[0]), "Castle Two");
    EXPECT_EQ(TextOf(ReadTexts(dir / "renamed.jsonl"), "CreationText"), "Castle Two");

    // Duplicate under a new name: both stay.
    const std::string renamed = ids[0];
    // A stored creation's cell button is named "Cellbutton" followed by its storage ID, so the
    // script can only be put together once the fresh ID is known. The ID is held in a string of
    // its own because the list it came from is overwritten below.
    ExpectRun(RunAppScript(
        dir.Path(), kToMyCreations + "click Cellbutton" + renamed + "\nframes 20\n" +
                        "click MoreButton\nframes 2\nclick DuplicateButton\nframes 2\n" +
                        "click SaveNameInputField2\ntext  Copy\nframes 2\n" + Shot(dir, "duplicate_panel") +
                        "click DuplicateConfirmButton\nframes 4\n" +
                        "click BackButtonCreationPanel\nframes 20\n" + TextsStep(dir, "duplicated")));
    ids = LocalCreations(dir.Path());
    ASSERT_EQ(ids.size(), 2u);
    std::vector<std::string> names = {NameOf(dir, ids[0]), NameOf(dir, ids[1])};
    // Sorting the names makes the check independent of which of the two IDs is listed first.
    // "Castle Two" comes before "Castle Two Copy" because a prefix sorts ahead of the longer
    // string.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Castle Two", "Castle Two Copy"}));
    EXPECT_EQ(TextOf(ReadTexts(dir / "duplicated.jsonl"), "MyCreationsTitle"), "2 Creations");

    // Delete with confirmation: the folder goes, and with the last one the empty picture shows.
    for (const std::string& id : ids)
        ExpectRun(RunAppScript(dir.Path(), kToMyCreations + "click Cellbutton" + id + "\nframes 20\n" +
                                               "click MoreButton\nframes 2\nclick DeleteButton\nframes 2\n" +
                                               Shot(dir, "delete_panel") +
                                               "click DeleteConfirmButton\nframes 20\n" +
                                               TextsStep(dir, "deleted")));
    EXPECT_TRUE(LocalCreations(dir.Path()).empty());
    // Both delete runs write their texts under the same name. The plain title and the empty
    // picture belong to the second run, since after the first one creation was still left.
    const auto deleted = ReadTexts(dir / "deleted.jsonl");
    EXPECT_EQ(TextOf(deleted, "MyCreationsTitle"), "My Creations");
    EXPECT_EQ(deleted.count("EmptyText"), 1u);
}

// The featured creations speak the user's language in the list, in the detail panel (name and
// description) and in the copy kept of one (which the AR viewer lists by that name).
TEST(MenuApp, FeaturedCreationsAreNamedAndDescribedInTheUsersLanguage) {
    struct Case {
        const char* language;
        const char* firstTitle;  // the first cell: City Block
        const char* name;        // Castle's
        const char* description;
    };
    for (const Case& c : std::vector<Case>{
             {"English", "City Block", "Castle",
              "A stone castle with four round towers, battlements, a gatehouse, a moat and flags flying."},
             {"Swedish", "Stadskvarter", "Slott",
              "Ett stenslott med fyra runda torn, murkrön, ett porttorn, en vallgrav och vajande "
              "flaggor."}}) {
        SCOPED_TRACE(c.language);
        TempFolder dir;
        // A featured creation's cell button is named by the path of its folder in the run's cache,
        // not by a storage ID. The path is therefore built from this case's scratch folder.
        const std::string script =
            kToRootMenu + "click InspirationButton\nframes 20\n" + TextsStep(dir, "featured") +
            "click Cellbutton" + (dir / "cache" / "FeaturedModels" / "Castle").string() + "\nframes 20\n" +
            TextsStep(dir, "detail") + Shot(dir, std::string("featured_detail_") + c.language) +
            "click CopyButton\nframes 3\n";
        ExpectRun(RunAppScript(dir.Path(), script, {"--language", c.language}));
        const auto featured = ReadTexts(dir / "featured.jsonl");
        auto [first, end] = featured.equal_range("Title");
        ASSERT_NE(first, end);
        EXPECT_EQ(first->second, c.firstTitle);
        const auto detail = ReadTexts(dir / "detail.jsonl");
        EXPECT_EQ(TextOf(detail, "CreationText"), c.name);
        EXPECT_EQ(TextOf(detail, "CreationDescriptionText"), c.description);
        // The copy is checked in the store as well as on screen: the translated name must have
        // been written into the creation itself, so the Swedish run leaves one called "Slott".
        const std::vector<std::string> ids = LocalCreations(dir.Path());
        ASSERT_EQ(ids.size(), 1u);
        EXPECT_EQ(NameOf(dir, ids[0]), c.name);
    }
}

TEST(MenuApp, TheFeaturedTabClearsTheAttentionIconsAndKeepingACopyAddsAnOwnCreation) {
    TempFolder dir;
    // Keeping a copy raises an alert, which is written out as "kept" and then closed before the
    // script presses the back button. The last step changes to the user's own tab, where the copy
    // has to be listed.
    const std::string script = kToRootMenu + "click InspirationButton\nframes 20\n" +
                               TextsStep(dir, "featured") + Shot(dir, "featured_tab") + "click Cellbutton" +
                               (dir / "cache" / "FeaturedModels" / "CityBlock").string() + "\nframes 20\n" +
                               TextsStep(dir, "featured_detail") + Shot(dir, "featured_detail") +
                               "click CopyButton\nframes 3\n" + TextsStep(dir, "kept") +
                               "click AlertCloseButton\nframes 2\nclick BackButtonCreationPanel\nframes 20\n"
                               "click TabMineButton\nframes 4\n" +
                               TextsStep(dir, "mine");
    ExpectRun(RunAppScript(dir.Path(), script));
    const auto featured = ReadTexts(dir / "featured.jsonl");
    EXPECT_EQ(TextOf(featured, "MyCreationsTitle"), "Featured");
    EXPECT_EQ(featured.count("Title"), 2u) << "one row of the 17 on screen, the rest below";
    const auto detail = ReadTexts(dir / "featured_detail.jsonl");
    EXPECT_EQ(TextOf(detail, "CopyButtonText"), "Keep a copy");
    EXPECT_EQ(detail.count("EditButtonText"), 0u) << "a featured creation is kept before it is edited";
    EXPECT_EQ(TextOf(ReadTexts(dir / "kept.jsonl"), "AlertPanelTitle"), "Copy saved");
    const std::vector<std::string> ids = LocalCreations(dir.Path());
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(NameOf(dir, ids[0]), "City Block");
    EXPECT_EQ(TextOf(ReadTexts(dir / "mine.jsonl"), "MyCreationsTitle"), "1 Creation");
    // The visit to the tab is remembered in this setting, and the test reads the setting rather
    // than the icons.
    EXPECT_EQ(SettingIn(dir.Path(), "HasShownFeaturedCreations"), 1);
}

TEST(MenuApp, TheRatingPromptComesOnTheFourthStartAndNeverAfterTheLinkWasFollowed) {
    TempFolder dir;
    // The four runs share one folder, so the launch count grows from 1 to 4 across separate
    // processes.
    for (int start = 1; start <= 4; ++start)
        ExpectRun(RunAppScript(dir.Path(), "frames 3\n" + TextsStep(dir, "start" + std::to_string(start))));
    for (int start = 1; start <= 3; ++start)
        EXPECT_EQ(ReadTexts(dir / ("start" + std::to_string(start) + ".jsonl")).count("RatePanelTitle"), 0u)
            << start;
    EXPECT_EQ(TextOf(ReadTexts(dir / "start4.jsonl"), "RatePanelTitle"), "Having fun?");

    // With 11 launches on record, the next run is the twelfth, and the prompt is expected there
    // again: the script needs its button to follow the link.
    SeedSettings(dir.Path(), R"({"AppLaunchCount": 11, "MainMenuAwakeCount": 11})");
    ExpectRun(RunAppScript(dir.Path(), "frames 3\n" + Shot(dir, "rating_prompt") +
                                           "click RateButton\nframes 2\n" + TextsStep(dir, "rated")));
    // This has to be read before the settings are seeded again below, because that seeding sets
    // the same key itself.
    EXPECT_EQ(SettingIn(dir.Path(), "HasSentToRating"), 1);
    EXPECT_EQ(ReadTexts(dir / "rated.jsonl").count("RatePanelTitle"), 0u);
    // A count of 3 makes the next run a fourth start once more, the one that showed the prompt
    // above. This time the flag is given along with it, and the prompt must stay away.
    SeedSettings(dir.Path(), R"({"AppLaunchCount": 3, "MainMenuAwakeCount": 16, "HasSentToRating": 1})");
    ExpectRun(RunAppScript(dir.Path(), "frames 3\n" + TextsStep(dir, "after")));
    EXPECT_EQ(ReadTexts(dir / "after.jsonl").count("RatePanelTitle"), 0u) << "the 4th start after rating";
}

TEST(MenuApp, ASwedishDeviceSeesTheMenuInSwedish) {
    TempFolder dir;
    AddCreation(dir, "Castle", "20-01-01 10-00-00");
    // One run passes through the start screen, root menu, browser and detail panel, and the texts
    // of each are written to a file of their own. The language is given as an option, so no
    // setting has to be seeded for it.
    ExpectRun(RunAppScript(dir.Path(),
                           "frames 3\n" + TextsStep(dir, "start") + Shot(dir, "sv_start") +
                               "click StartButton\nframes 20\n" + TextsStep(dir, "root") +
                               Shot(dir, "sv_root") + "click BrowseCreationsButton\nframes 20\n" +
                               TextsStep(dir, "list") + Shot(dir, "sv_browser") +
                               "click Cellbutton20-01-01 10-00-00\nframes 20\n" + TextsStep(dir, "detail") +
                               Shot(dir, "sv_detail"),
                           {"--language", "Swedish"}));
    EXPECT_EQ(TextOf(ReadTexts(dir / "start.jsonl"), "StartText"), "Spela");
    EXPECT_EQ(TextOf(ReadTexts(dir / "root.jsonl"), "NewCreationText"), "Nytt bygge");
    EXPECT_EQ(TextOf(ReadTexts(dir / "list.jsonl"), "MyCreationsTitle"), "1 bygge");
    const auto detail = ReadTexts(dir / "detail.jsonl");
    EXPECT_EQ(TextOf(detail, "EditButtonText"), "Bygg vidare");
    // Calling rfind with position 0 can match only at the very start, so a result of 0 means the
    // text begins with "Block: ". The number after it is left open.
    EXPECT_EQ(TextOf(detail, "BlocksCounterText").rfind("Block: ", 0), 0u);
}

TEST(MenuApp, APackageOnTheCommandLineIsOfferedAndOpensUnsavedInTheEditor) {
    TempFolder dir;
    SeedSettings(dir.Path(), R"({"HasPlayedEditorOnboarding": 1})");
    const fs::path package = dir / "Castle.mcharbor";
    // The package is made by a separate run of the same executable, from the featured castle among
    // the built assets. If packing fails, the assertion below ends the test before the menu is
    // started without a usable file.
    const RunResult packed = RunWithoutDisplay({CubeharborExecutable().string(), "export", "mcharbor",
                                                (BuiltAssetFolder() / "FeaturedModels" / "Castle").string(),
                                                "-o", package.string()});
    ASSERT_EQ(packed.exitCode, 0) << packed.err;
    // No click on the start button comes first: the offer is already on show after three frames,
    // and confirming it leads directly to the editor.
    ExpectRun(RunAppScript(dir.Path(),
                           "frames 3\n" + TextsStep(dir, "offer") + Shot(dir, "inbox_offer") +
                               "click LoadInboxConfirmButton\nframes 10\n" + TextsStep(dir, "editor"),
                           {package.string()}));
    EXPECT_EQ(TextOf(ReadTexts(dir / "offer.jsonl"), "LoadInboxFileName"), "Castle");
    EXPECT_EQ(TextOf(ReadTexts(dir / "editor.jsonl"), "EditorNameText"), "Castle") << "the editor is open";
    EXPECT_TRUE(LocalCreations(dir.Path()).empty()) << "it joins the store only when saved";
}

// Leaving through the exit and "Quit" goes straight back to an unchanged saved creation's menu, but a
// package opened from the inbox is not in the store yet: leaving asks to save it first.
TEST(MenuApp, LeavingAnUnchangedPackageFromTheInboxAsksToSaveItButAnUnchangedSavedOneDoesNot) {
    TempFolder dir;
    SeedSettings(dir.Path(), R"({"HasPlayedEditorOnboarding": 1})");
    AddCreation(dir, "Pingis", "20-01-01 10-00-00");
    const fs::path package = dir / "Castle.mcharbor";
    ASSERT_EQ(RunWithoutDisplay({CubeharborExecutable().string(), "export", "mcharbor",
                                 (BuiltAssetFolder() / "FeaturedModels" / "Castle").string(), "-o",
                                 package.string()})
                  .exitCode,
              0);
    // Both runs leave with exactly these steps, so a different outcome comes from where the
    // creation was opened. The frames between the clicks give the leaving panel time to appear.
    const std::string leave = "click ExitButton\nframes 10\nclick LeaveQuitButton\nframes 10\n";
    ExpectRun(RunAppScript(dir.Path(),
                           "frames 3\nclick LoadInboxConfirmButton\nframes 10\n" + leave +
                               TextsStep(dir, "inbox") + Shot(dir, "inbox_leaving"),
                           {package.string()}));
    const auto inbox = ReadTexts(dir / "inbox.jsonl");
    EXPECT_EQ(TextOf(inbox, "ChangesText"), "You have changes that aren't saved.");
    EXPECT_EQ(inbox.count("StartText"), 0u) << "still in the editor";

    // The run before ended at the question without answering it. This one gets no package on its
    // command line, so nothing is offered, and the creation is opened from the store through its
    // detail panel.
    ExpectRun(RunAppScript(dir.Path(), kToMyCreations + "click Cellbutton20-01-01 10-00-00\nframes 20\n" +
                                           "click EditButton\nframes 10\n" + leave +
                                           TextsStep(dir, "saved")));
    const auto saved = ReadTexts(dir / "saved.jsonl");
    EXPECT_EQ(saved.count("ChangesText"), 0u);
    EXPECT_EQ(saved.count("StartText"), 1u) << "back in the menu";
}

// A package packed from a folder whose creation the editor cannot open (here a build size of 100000).
void PackUnopenable(const fs::path& package) {
    // The folder is written straight through the storage functions and then compressed, so the
    // package itself unpacks. It has no blocks and an ordinary name; the build size alone keeps
    // the editor from opening it.
    const fs::path folder = package.parent_path() / "unopenable";
    fs::create_directories(folder);
    Database::SaveBrixmoldFileToAbsolutePath(folder.string(), {}, Vector3i(100000, 100000, 100000), {});
    Database::SaveMetaDataToAbsolutePath(folder.string(), {"Huge", {}});
    ExporterImporter::CompressDirectory(folder.string(), package.string());
}

TEST(MenuApp, APackageThatDoesNotUnpackOrDoesNotOpenShowsTheAlertAndLeavesTheStoreAlone) {
    // A lambda that captures nothing converts to a plain function pointer, so the short case can
    // stand in the table beside PackUnopenable. One case fails at unpacking, the other only at
    // opening.
    const struct {
        const char* name;
        void (*make)(const fs::path& package);
    } cases[] = {
        {"not a gzip stream", [](const fs::path& p) { WriteText(p, "not a gzip stream"); }},
        {"a build size of 100000", PackUnopenable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        AddCreation(dir, "Castle", "20-01-01 10-00-00");
        const fs::path package = dir / "Broken.mcharbor";
        c.make(package);
        // The script clicks nothing: the alert must come up by itself after the start.
        ExpectRun(RunAppScript(dir.Path(), "frames 3\n" + TextsStep(dir, "alert") + Shot(dir, "inbox_broken"),
                               {package.string()}));
        const auto alert = ReadTexts(dir / "alert.jsonl");
        EXPECT_EQ(TextOf(alert, "AlertPanelTitle"), "Can't open file");
        EXPECT_EQ(alert.count("LoadInboxConfirmButton"), 0u) << "nothing offered";
        // The whole list is compared, not just its length, so the castle must also have kept its
        // ID; a save would have moved it to a fresh one.
        EXPECT_EQ(LocalCreations(dir.Path()), (std::vector<std::string>{"20-01-01 10-00-00"}));
    }
}

TEST(MenuApp, TheFirstEditorShowsTheFirstUsePagesWithPingisOnceAndNeverAgain) {
    TempFolder dir;
    // The same steps are used twice in one run. They fit the second time because leaving the
    // editor brings the start screen back.
    const std::string intoEditor = kToRootMenu + "click NewCreationButton\nframes 8\n";
    std::string script = intoEditor + TextsStep(dir, "page1") + Shot(dir, "onboarding_1");
    // Three clicks lead from page 1 to page 4. The fourth click, added after the loop, closes the
    // last page.
    for (int page = 2; page <= 4; ++page) script += "click NextInfoButton\nframes 2\n";
    script += TextsStep(dir, "page4") + Shot(dir, "onboarding_4") + "click NextInfoButton\nframes 2\n" +
              TextsStep(dir, "done") + SaveAndLeaveEditor() + intoEditor + TextsStep(dir, "second");
    ExpectRun(RunAppScript(dir.Path(), script));
    EXPECT_EQ(TextOf(ReadTexts(dir / "page1.jsonl"), "OnBoardingTitle1"), "Welcome, builder!");
    EXPECT_EQ(TextOf(ReadTexts(dir / "page4.jsonl"), "OnBoardingTitle4"), "Pick a block");
    EXPECT_EQ(ReadTexts(dir / "done.jsonl").count("OnBoardingTitle4"), 0u);
    EXPECT_EQ(ReadTexts(dir / "second.jsonl").count("OnBoardingTitle1"), 0u);
    EXPECT_EQ(SettingIn(dir.Path(), "HasPlayedEditorOnboarding"), 1);
    // What the first editor held, saved: the featured creation "Pingis".
    const std::vector<std::string> ids = LocalCreations(dir.Path());
    // There is one creation although the editor was entered twice: the script ends in the second
    // editor without saving it.
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(NameOf(dir, ids[0]), "Pingis");
}

}  // namespace
}  // namespace app::test
