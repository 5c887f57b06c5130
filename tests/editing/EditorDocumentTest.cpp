// The editor's document operations: the save point, saving into the store (and failing to), loading,
// the build size as one undo step, the naming and save-button rules, the per-kind STL export and the
// request to leave for the menu.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "editing/support/EditingFixture.h"
#include "engine/Paths.h"
#include "engine/SceneManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "formats/Errors.h"
#include "storage/Database.h"
#include "support/Files.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using test_support::TempFolder;

// Directory iteration comes in no fixed order, so the names are sorted before a test compares them
// with a literal list.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// An editor whose data and cache folders are scratch folders, with the clock standing still so storage
// IDs are predictable.
struct DocumentFixture : EditingFixture {
    TempFolder folders;
    Database::LocalTimeSource previousClock;

    // The storage paths and the clock are global to the process, so each one set here is reset in
    // the destructor. The base fixture is built first, before the folders are redirected.
    explicit DocumentFixture(int size = 16) : EditingFixture(size) {
        engine::Paths::SetPersistentDataPath(folders / "data");
        engine::Paths::SetTemporaryCachePath(folders / "cache");
        previousClock = Database::SetLocalTimeSource([] {
            std::tm t{};
            // tm_year counts from 1900 and tm_mon from 0, so this is 7 March 2024, 14:05:09, which
            // the store turns into the ID "24-03-07 14-05-09".
            t.tm_year = 124, t.tm_mon = 2, t.tm_mday = 7, t.tm_hour = 14, t.tm_min = 5, t.tm_sec = 9;
            return t;
        });
    }
    ~DocumentFixture() {
        // This body runs before the members are destroyed, so the globals stop pointing at the
        // scratch folders while those folders still exist. The paths become empty; only the clock
        // returns to its earlier source.
        Database::SetLocalTimeSource(previousClock);
        engine::Paths::SetPersistentDataPath({});
        engine::Paths::SetTemporaryCachePath({});
    }
    // Pushes a record without blocks. The grid stays as it is, but the undo stack gets a new top
    // record, which is all that the check for changes looks at.
    void Edit() { stack().PushAction(ActionStack::ModifyBlocksAction(std::vector<PositionBlock>{})); }
    fs::path Folder(const std::string& id) const { return Database::pathLocalModels() + id; }
    std::vector<std::string> Stored() const { return Database::GetAllLocalStorageIDs(); }
};

TEST(EditorDocument, ChangedMeansTheTopRecordIsNotTheOneOfTheLastSaveOrLoad) {
    DocumentFixture f;
    ASSERT_TRUE(f.editor->Load("", false));
    EXPECT_FALSE(f.editor->CheckChangesMade()) << "new";
    f.Edit();
    EXPECT_TRUE(f.editor->CheckChangesMade()) << "edited";
    f.editor->Save(false);
    EXPECT_FALSE(f.editor->CheckChangesMade()) << "saved";
    f.Edit();
    EXPECT_TRUE(f.editor->CheckChangesMade()) << "edited after the save";
    // The stack holds two records here, and the save was made with the first on top. One undo
    // brings that record back to the top, and the next one empties the stack.
    f.editor->UndoAction();
    EXPECT_FALSE(f.editor->CheckChangesMade()) << "undone back to the save point";
    f.editor->UndoAction();
    EXPECT_TRUE(f.editor->CheckChangesMade()) << "undone past the save point";
    // The save point may also be an empty stack: saving with no record left makes that state the
    // unchanged one.
    f.editor->Save(false);
    EXPECT_FALSE(f.editor->CheckChangesMade()) << "an empty stack after a save";
    f.Edit();
    ASSERT_TRUE(f.editor->Load(*f.editor->LocalStorageID, false));
    EXPECT_FALSE(f.editor->CheckChangesMade()) << "loaded";
}

TEST(EditorDocument, SavedCreationLoadsBackWithItsNameSizeAndBlocks) {
    DocumentFixture f(12);
    f.Put({0, 0, 0}, ColorCode::Stone);
    f.Put({11, 5, 3}, ColorCode::Glass);
    f.editor->ChangeName("House");
    f.editor->Save(false);
    const std::string id = *f.editor->LocalStorageID;
    EXPECT_EQ(id, "24-03-07 14-05-09");
    EXPECT_EQ(f.Stored(), std::vector<std::string>{id});

    // An empty ID starts a new creation: the default size, no blocks and no storage ID.
    ASSERT_TRUE(f.editor->Load("", false));
    EXPECT_EQ(f.size(), Editor::kNewBuildSize);
    EXPECT_EQ(f.CountBlocks(), 0);
    EXPECT_FALSE(f.editor->LocalStorageID);
    EXPECT_EQ(f.editor->MetaData.name, "House") << "a new creation keeps the metadata";

    // The new creation still carries the name "House", so the metadata is cleared first. Otherwise
    // the name check below would pass even if loading never read the name back.
    f.editor->MetaData = {};
    ASSERT_TRUE(f.editor->Load(id, false));
    EXPECT_EQ(f.size(), 12);
    EXPECT_EQ(f.blockEditor->GetActiveBlocks(),
              (std::vector<PositionBlock>{{ColorCode::Stone, 0, 0, 0}, {ColorCode::Glass, 11, 5, 3}}));
    EXPECT_EQ(f.editor->MetaData.name, "House");
    EXPECT_EQ(f.editor->LocalStorageID, id);
    EXPECT_EQ(f.stack().Count(), 0);

    // Size 12 comes from the creation loaded just before. A failed load clears the blocks and the
    // ID but does not go back to the default size.
    EXPECT_FALSE(f.editor->Load("no such creation", false));
    EXPECT_EQ(f.CountBlocks(), 0) << "a missing creation leaves an empty editor";
    EXPECT_EQ(f.size(), 12) << "of the size it had";
    EXPECT_FALSE(f.editor->LocalStorageID) << "a later save makes a folder of its own";
}

TEST(EditorDocument, APlainSaveMovesTheCreationToAFreshIdAndSaveAsKeepsTheOld) {
    DocumentFixture f;
    f.Put({1, 1, 1}, ColorCode::Stone);
    f.editor->Save(false);  // unnamed, never saved: folder A
    const std::string a = *f.editor->LocalStorageID;
    f.Put({2, 1, 1}, ColorCode::Stone);
    // The clock stands still and A still occupies the time's ID when the fresh one is chosen, so
    // the new ID gets the suffix "-1". A is removed only as part of this move, leaving B as the
    // single stored folder.
    f.editor->Save(false);  // into A, then A moves to a fresh ID
    const std::string b = *f.editor->LocalStorageID;
    EXPECT_NE(a, b);
    EXPECT_EQ(b, a + "-1");
    EXPECT_EQ(f.Stored(), std::vector<std::string>{b}) << "A is gone";
    EXPECT_TRUE(fs::is_regular_file(Database::GetBrixmoldFilePath(b, false)));
    EXPECT_TRUE(fs::is_regular_file(Database::GetMetaDataFilePath(b, false)));
    EXPECT_EQ(Database::LoadBrixmoldFile(b)->activeBlocks.size(), 2u);

    // Passing true saves a copy under a new ID and leaves B in place. A's folder went away in the
    // previous save, so its ID can be given out again without a suffix.
    f.editor->Save(true);
    const std::string c = *f.editor->LocalStorageID;
    EXPECT_EQ(c, a) << "the time's own ID is free again";
    EXPECT_EQ(f.Stored(), (std::vector<std::string>{c, b})) << "a copy leaves the old folder alone";
    for (const auto& entry : fs::directory_iterator(Database::pathModels()))
        EXPECT_EQ(entry.path().filename(), "Local") << "no staging folder is left behind";
}

// Writes beyond `bytes` fail (EFBIG) while it lives, as on a full disk.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
        // ignored, the write returns an error instead and the code under test can handle it.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        // Only the soft limit is lowered. The hard limit stays, so an unprivileged process can
        // raise the soft one again in the destructor.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit is lifted before the signal handler returns, so the default action is never in
        // force together with the small limit.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

  private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(EditorDocument, ASaveThatFailsPartWayKeepsTheSavedCopyAndTheDocumentChanged) {
    DocumentFixture f;
    f.Put({1, 1, 1}, ColorCode::Stone);
    f.editor->ChangeName("House");
    f.editor->Save(false);
    const std::string a = *f.editor->LocalStorageID;
    // Both files are kept as text from before the failing save, so the checks afterwards can show
    // that neither one was touched, not just that they still exist.
    const std::string savedData = test_support::ReadText(Database::GetBrixmoldFilePath(a, false));
    const std::string savedMeta = test_support::ReadText(Database::GetMetaDataFilePath(a, false));

    // This name has 74 characters against the 5 of "House", far more than the 8 spare bytes that
    // the limit below allows over the saved metadata.
    f.editor->ChangeName("A much longer name that no longer fits in the little room left on the disk");
    f.Fill({0, 0, 0}, {15, 7, 15}, ColorCode::Glass);
    // Fill changes the grid without pushing a record, so this push is what makes the document
    // count as changed before the save is tried.
    f.Edit();
    {
        // The limit applies to the size of each file, not to their total, and to the whole
        // process. The inner scope ends it right after the save, so that later writes, such as the
        // one to "Local" below, are not cut short.
        const FileSizeLimit full(savedMeta.size() + 8);
        EXPECT_THROW(f.editor->Save(false), formats::IOError);
    }
    EXPECT_EQ(f.editor->LocalStorageID, a);
    EXPECT_TRUE(f.editor->CheckChangesMade());
    EXPECT_EQ(f.Stored(), std::vector<std::string>{a});
    EXPECT_EQ(test_support::ReadText(Database::GetBrixmoldFilePath(a, false)), savedData);
    EXPECT_EQ(test_support::ReadText(Database::GetMetaDataFilePath(a, false)), savedMeta);
    for (const auto& entry : fs::directory_iterator(Database::pathModels()))
        EXPECT_EQ(entry.path().filename(), "Local") << "no staging folder is left behind";

    // The store's folder gone, a file in its place: the first save of a new creation fails the same way.
    ASSERT_TRUE(f.editor->Load("", false));
    f.Edit();
    // The parent folder is removed with all its contents and made again, because the plain file
    // that takes the place of "Local" needs a folder to stand in.
    fs::remove_all(Database::pathModels());
    fs::create_directories(Database::pathModels());
    test_support::WriteText(Database::pathModels() + "/Local", "not a folder");
    EXPECT_THROW(f.editor->Save(false), formats::IOError);
    // The failed first save must not leave an ID behind, or the editor would claim to be stored in
    // a folder that was never made.
    EXPECT_FALSE(f.editor->LocalStorageID);
    EXPECT_TRUE(f.editor->CheckChangesMade());
}

// The shift is what a block's position gains when the size changes: half the difference in x and
// z, rounded towards zero, and nothing in y, so blocks keep their height. From 10 to 13 it is 3 /
// 2 = 1, and from 13 to 10 it is -1.
struct BuildSizeCase {
    int from, to;
    Vector3i shift;
};

TEST(EditorDocument, ABuildSizeChangeIsOneUndoStepThatKeepsTheBlocksCentred) {
    for (const BuildSizeCase& c : {BuildSizeCase{10, 16, {3, 0, 3}}, BuildSizeCase{16, 10, {-3, 0, -3}},
                                   BuildSizeCase{10, 13, {1, 0, 1}}, BuildSizeCase{13, 10, {-1, 0, -1}}}) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        DocumentFixture f(c.from);
        // The first block stays inside in every case; the second sits on the border and tests the
        // cut. From 16 to 10 it moves from (0, 0, 15) to (-3, 0, 12) and is lost, while from 10 to
        // 16 it moves from (0, 0, 9) to (3, 0, 12) and stays.
        const Vector3i inside(4, 2, 5), edge(0, 0, c.from - 1);
        f.Put(inside, ColorCode::Stone);
        f.Put(edge, ColorCode::Glass);
        const auto before = f.Snapshot();
        f.editor->ChangeBuildSize(c.to);
        EXPECT_EQ(f.size(), c.to);
        EXPECT_EQ(f.stack().Count(), 1);
        EXPECT_EQ(f.At(inside + c.shift), ColorCode::Stone);
        const bool edgeKept = Utilities::WithinBlockVolume(edge + c.shift, c.to);
        EXPECT_EQ(f.CountBlocks(), edgeKept ? 2 : 1);
        f.editor->UndoAction();
        EXPECT_EQ(f.size(), c.from);
        EXPECT_EQ(f.Snapshot(), before) << "undo restores every block, those cut off included";
        EXPECT_EQ(f.stack().Count(), 0);
    }
    DocumentFixture f(10);
    f.editor->ChangeBuildSize(10);
    EXPECT_EQ(f.stack().Count(), 0) << "the same size pushes nothing";
}

// The editor panel's naming controls, as scene data would lay them out.
struct NamingFixture : DocumentFixture {
    // These initialisers run in the order of declaration, after the base fixture has built the
    // scene they add to. The first argument is the object's name, the second its tag.
    engine::ui::InputField* saveName = Field("SaveNameInputField");
    engine::ui::InputField* saveNoQuit = Field("Save Field", "InputFieldSaveNoQuit");
    engine::ui::InputField* exportName = Field("Export Field", "InputFieldExport");
    engine::ui::InputField* changeName = Field("ChangeNameInputField");
    engine::ui::Text* nameLabel = &scene.CreateGameObject("EditorNameText").AddComponent<engine::ui::Text>();

    NamingFixture() {
        // Each entry pairs the address of one of the editor's button pointers with a name for the
        // object it will point to. Only the first entry spells out std::pair; the others take
        // their type from it.
        for (auto [field, name] : {std::pair{&editor->SaveButton, "Save"},
                                   {&editor->SaveButtonNoQuit, "Save NQ"},
                                   {&editor->SaveAsButtonNoQuit, "Save As NQ"},
                                   {&editor->ChangeNameButton, "Rename"},
                                   {&editor->SaveButtonExport, "Save E"},
                                   {&editor->SaveAsButtonExport, "Save As E"}})
            *field = &scene.CreateGameObject(name);
    }
    engine::ui::InputField* Field(const char* name, const char* tag = "Untagged") {
        engine::GameObject& object = scene.CreateGameObject(name);
        object.tag = tag;
        return &object.AddComponent<engine::ui::InputField>();
    }
};

TEST(EditorDocument, TheSaveButtonsFollowTheNameTyped) {
    // The editor's name is "House" in each case. Typing the same name offers only the plain save,
    // another name offers both buttons, and an empty field offers neither.
    struct Case {
        std::string typed;
        bool save, saveAs;
    } cases[] = {{"House", true, false}, {"House 2", true, true}, {"", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("typed \"" + c.typed + "\"");
        // A new fixture for each case keeps the button states of the previous one from hiding a
        // button that was not updated.
        NamingFixture f;
        f.editor->ChangeName("House");
        f.saveName->SetText(c.typed);
        f.editor->SaveInputFieldChanged(true);
        EXPECT_EQ(f.editor->SaveButton->activeSelf(), c.save);
        // The same save-as button is checked after both calls; the flag passed in changes which
        // field is read and which plain save button is set.
        EXPECT_EQ(f.editor->SaveAsButtonNoQuit->activeSelf(), c.saveAs);
        f.saveNoQuit->SetText(c.typed);
        f.editor->SaveInputFieldChanged(false);
        EXPECT_EQ(f.editor->SaveButtonNoQuit->activeSelf(), c.save);
        EXPECT_EQ(f.editor->SaveAsButtonNoQuit->activeSelf(), c.saveAs);
        f.exportName->SetText(c.typed);
        f.editor->SaveExportInputFieldChanged();
        EXPECT_EQ(f.editor->SaveButtonExport->activeSelf(), c.save);
        EXPECT_EQ(f.editor->SaveAsButtonExport->activeSelf(), c.saveAs);
        f.changeName->SetText(c.typed);
        f.editor->ChangeNameInputFieldChanged();
        EXPECT_EQ(f.editor->ChangeNameButton->activeSelf(), c.saveAs) << "rename wants a new, non-empty name";
    }
}

TEST(EditorDocument, RenamingShowsTheNameAndTheSaveFieldStartsWithIt) {
    NamingFixture f;
    f.changeName->SetText("Castle");
    f.editor->ChangeNameByInputField("ChangeNameInputField");
    EXPECT_EQ(f.editor->MetaData.name, "Castle");
    EXPECT_EQ(f.nameLabel->text, "Castle");

    // A second editor starting in this scene with the name set fills the save field.
    engine::GameObject& other = f.scene.CreateGameObject("Second Creation");
    Editor& second = other.AddComponent<Editor>();
    // The name has to be set before the frame below, since the editor copies it into the save
    // field when it starts.
    second.MetaData.name = "Tower";
    f.Frame();
    EXPECT_EQ(f.saveName->text(), "Tower");
}

TEST(EditorDocument, PerKindSTLsLeaveTheCreationAsItWas) {
    DocumentFixture f;
    f.Put({2, 0, 2}, ColorCode::Stone);
    f.Put({9, 3, 9}, ColorCode::Glass);
    f.Put({12, 0, 4}, ColorCode::Stone);
    // Gives the stack one record, so the checks at the end can tell an untouched history from one
    // that the export cleared, extended or marked as saved.
    f.Edit();
    f.Frame();
    fs::create_directories(f.folders / "cache" / "temp");
    // A leftover of a kind not in this creation. It must be missing from the listing below, which
    // shows that the export empties the folder first.
    test_support::WriteText(f.folders / "cache" / "temp" / "Old.stl", "from an earlier export");
    const auto before = f.Snapshot();

    const fs::path folder = f.editor->ExportMultiSTL();
    // The trailing empty part gives the expected path a closing separator; path comparison treats
    // a folder with and without it as different.
    EXPECT_EQ(folder, f.folders / "cache" / "temp" / "");
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"Glass.stl", "Stone.stl"}));
    // Binary STL: 84 bytes of header and count, 50 a triangle; a lone cube shows 12 triangles.
    EXPECT_EQ(fs::file_size(folder / "Stone.stl"), 84u + 2 * 12 * 50u);
    // The one glass cube gives 84 + 600 = 684 bytes. The two stone cubes do not touch, so no face
    // is hidden and their file has 24 triangles, 1284 bytes.
    EXPECT_EQ(fs::file_size(folder / "Glass.stl"), 84u + 12 * 50u);
    EXPECT_EQ(f.Snapshot(), before);
    EXPECT_EQ(f.stack().Count(), 1);
    EXPECT_TRUE(f.editor->CheckChangesMade());
}

TEST(EditorDocument, LeavingShowsTheLoadingPanelAndLoadsTheMenuOnTheNextFrame) {
    // The scene manager is global, so it is reset before and after the test. The registered
    // builder also holds a reference to the local flag and must not be used once this test
    // returns.
    engine::SceneManager::Reset();
    bool menuBuilt = false;
    engine::SceneManager::SetBuildScenes({{"Menu", [&](engine::Scene&) { menuBuilt = true; }}});
    {
        DocumentFixture f;
        engine::GameObject& panel = f.scene.CreateGameObject("LoadingPanel");
        // The panel is parked 2000 units below its place, and showing it means moving it to the
        // origin.
        panel.transform().localPosition = {0.0f, -2000.0f, 0.0f};
        f.editor->LoadMenuScene();
        EXPECT_EQ(panel.transform().localPosition, engine::Vector3(0.0f)) << "on screen at once";
        EXPECT_TRUE(f.editor->LoadScene);
        // Advances only the scene manager. The request is still just a flag on the editor, which
        // the editor's own frame below turns into a load and clears.
        engine::SceneManager::Frame(1.0f / 60.0f);
        EXPECT_FALSE(menuBuilt) << "nothing is loaded before the editor's next frame";
        f.Frame();
        EXPECT_FALSE(f.editor->LoadScene);
        // The load is not expected to finish in the frame that asks for it, so the manager gets a
        // few frames to build the menu and make it active.
        for (int i = 0; i < 3; ++i) engine::SceneManager::Frame(1.0f / 60.0f);
        EXPECT_TRUE(menuBuilt);
        EXPECT_EQ(engine::SceneManager::activeSceneName(), "Menu");
    }
    engine::SceneManager::Reset();
}

}  // namespace
