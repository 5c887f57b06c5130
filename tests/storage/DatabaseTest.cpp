// The creation store: paths, storage IDs, previews, listing, copying and deleting.
#include "storage/Database.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/ImageCodec.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "formats/Errors.h"
#include "storage/MetaDataXml.h"
#include "support/storage/StorageTestSupport.h"

namespace {

using namespace storage::test;

// A w x h PNG whose pixel (x, y) is (x, y, 7, 255).
std::vector<uint8_t> Png(int w, int h) {
    engine::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.Pixel(x, y);
            // Coordinates are cut to one byte and would repeat from 256 on; the largest picture
            // made here is 8 x 8. Pixel (4, 1) becomes 4, 1, 7, 255, which the preview test reads
            // back.
            p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = 7, p[3] = 255;
        }
    return engine::ImageCodec::EncodePng(image);
}

// Fixes the local time for new storage IDs while it lives.
class FixedClock {
  public:
    explicit FixedClock(std::tm time) {
        // SetLocalTimeSource hands back the source it replaces, which is kept for the destructor.
        // The lambda holds its own copy of time, so it stays valid after the constructor returns.
        previous_ = Database::SetLocalTimeSource([time] { return time; });
    }
    // Puts back whatever source was active before, so nested clocks have to end in reverse order
    // of their creation, as scoped objects do.
    ~FixedClock() { Database::SetLocalTimeSource(std::move(previous_)); }

  private:
    Database::LocalTimeSource previous_;
};

// Takes calendar values and shifts them to the base of std::tm, where years count from 1900 and
// months from 0: March 2019 is stored as 119 and 2. The fields not set here stay zero.
std::tm Time(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900, t.tm_mon = month - 1, t.tm_mday = day;
    t.tm_hour = hour, t.tm_min = minute, t.tm_sec = second;
    return t;
}

// Writes the three files of a creation under an ID that callers get from NewLocalStorage. The
// preview goes straight to its final path, because SavePreview would need a separate source file
// to move.
void SaveCompleteCreation(const std::string& id, const std::string& name) {
    const Database::CreationContent c = SampleCreation();
    Database::SaveBrixmoldFile(id, c.activeBlocks, c.size, c.shapes);
    Database::SaveMetaData(id, {name, std::nullopt});
    WriteBytes(Database::GetPreviewFilePath(id, false), Png(4, 3));
}

TEST(Database, FoldersAndFilePaths) {
    ScopedStore store;
    // pathModels ends without a slash, while the local and featured folders end with one. Tests
    // below rely on this when they append an ID directly to pathLocalModels().
    EXPECT_EQ(Database::pathModels(), store.Data().string() + "/Models");
    EXPECT_EQ(Database::pathLocalModels(), store.Data().string() + "/Models/Local/");
    EXPECT_EQ(Database::pathFeaturedModelsAndroid(), store.Cache().string() + "/FeaturedModels/");
    const std::string local = store.Data().string() + "/Models/Local/x";
    // The flag says how to read the first argument: true takes it as a folder path just as given,
    // false as an ID below the local models folder. So "x" gives "x/Preview.png" in one case and a
    // full path in the other.
    EXPECT_EQ(Database::GetPreviewFilePath("x", true), "x/Preview.png");
    EXPECT_EQ(Database::GetPreviewFilePath("x", false), local + "/Preview.png");
    EXPECT_EQ(Database::GetBrixmoldFilePath("/a/b", true), "/a/b/Data.brixmold");
    EXPECT_EQ(Database::GetBrixmoldFilePath("x", false), local + "/Data.brixmold");
    EXPECT_EQ(Database::GetMetaDataFilePath("x", false), local + "/MetaData.xml");
    EXPECT_EQ(Database::GetAbsolutePathFromFeaturedStorageID("Pingis"),
              store.Cache().string() + "/FeaturedModels/Pingis");
}

TEST(Database, NewIdsWithinOneSecondGetCounters) {
    ScopedStore store;
    FixedClock clock(Time(2019, 3, 7, 14, 5, 9));
    // Asking for an ID reserves nothing, so two calls at the same fixed time agree.
    // NewLocalStorage does take the ID, which makes the second call add -1 and the third -2.
    EXPECT_EQ(Database::GetNewLocalStorageID(), "19-03-07 14-05-09");
    EXPECT_EQ(Database::GetNewLocalStorageID(), "19-03-07 14-05-09");  // takes nothing
    EXPECT_EQ(Database::NewLocalStorage(), "19-03-07 14-05-09");
    EXPECT_EQ(Database::NewLocalStorage(), "19-03-07 14-05-09-1");
    EXPECT_EQ(Database::NewLocalStorage(), "19-03-07 14-05-09-2");
    EXPECT_TRUE(fs::is_directory(Database::pathLocalModels() + "19-03-07 14-05-09-2"));
    EXPECT_EQ(Database::GetAllLocalStorageIDs(),
              (std::vector<std::string>{"19-03-07 14-05-09", "19-03-07 14-05-09-1", "19-03-07 14-05-09-2"}));
}

TEST(Database, IdsUseTwoDigitFieldsAndTheRealClockByDefault) {
    ScopedStore store;
    {
        // The year keeps its last two digits, so 2101 gives "01", and zero fields are padded to
        // "00".
        FixedClock clock(Time(2101, 12, 31, 0, 0, 0));
        EXPECT_EQ(Database::GetNewLocalStorageID(), "01-12-31 00-00-00");
    }
    // The inner clock has ended, so the default source is active again. Its time can't be
    // predicted, which leaves the shape to check: 8 characters of date, a space and 8 of time make
    // 17.
    const std::string id = Database::GetNewLocalStorageID();
    // This must stop the test on a wrong length, since the next lines index into the string.
    ASSERT_EQ(id.size(), 17u) << id;
    EXPECT_EQ(id[2], '-');
    EXPECT_EQ(id[8], ' ');
}

TEST(Database, ListingWithoutFolderIsEmptyAndFilesAreNotCreations) {
    ScopedStore store;
    // A fresh store has no local models folder yet; listing reports that as no creations, not as
    // an error.
    EXPECT_TRUE(Database::GetAllLocalStorageIDs().empty());
    // "b" is made before "a", so the expected order can't come from the order of creation.
    fs::create_directories(Database::pathLocalModels() + "b");
    fs::create_directories(Database::pathLocalModels() + "a");
    WriteText(Database::pathLocalModels() + "stray.txt", "x");
    EXPECT_EQ(Database::GetAllLocalStorageIDs(), (std::vector<std::string>{"a", "b"}));
}

TEST(Database, SavedCreationLoadsBackByIdAndByPath) {
    ScopedStore store;
    const std::string id = Database::NewLocalStorage();
    SaveCompleteCreation(id, "Castle");
    EXPECT_EQ(Database::LoadBrixmoldFile(id), SampleCreation());
    EXPECT_EQ(Database::LoadBrixmoldFileFromAbsolutePath(Database::pathLocalModels() + id), SampleCreation());
    // A well-formed ID without a creation gives an empty result. IDs of a forbidden form throw
    // instead, as the last test in this group shows.
    EXPECT_FALSE(Database::LoadBrixmoldFile("no such id"));
}

TEST(Database, PreviewMovesCopiesAndDecodes) {
    ScopedStore store;
    const std::string a = Database::NewLocalStorage();
    const std::string b = Database::NewLocalStorage();
    const fs::path rendered = store.Root() / "render.png";
    WriteBytes(rendered, Png(5, 2));
    // SavePreview moves the file: the rendered picture is gone from its old place afterwards.
    Database::SavePreview(a, rendered.string());
    EXPECT_FALSE(fs::exists(rendered));

    const auto image = Database::LoadTexture(Database::GetPreviewFilePath(a, false));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 5);
    EXPECT_EQ(image->height, 2);
    // (4, 1) is the last pixel of a 5 x 2 picture. With unequal sides and different x and y,
    // swapped axes or a wrong row order would show up here.
    EXPECT_EQ(std::vector<uint8_t>(image->Pixel(4, 1), image->Pixel(4, 1) + 4),
              (std::vector<uint8_t>{4, 1, 7, 255}));

    // The target gets a different picture first, so the copy has to overwrite an existing file.
    WriteBytes(Database::GetPreviewFilePath(b, false), Png(1, 1));
    Database::CopyPreview(a, b);
    EXPECT_EQ(ReadBytes(Database::GetPreviewFilePath(b, false)),
              ReadBytes(Database::GetPreviewFilePath(a, false)));
    ASSERT_TRUE(Database::loadSpriteFromFilePath(b, false));
    // Width 5 can only come from the picture of a, as b started with a 1 x 1 one.
    EXPECT_EQ(Database::loadSpriteFromFilePath(Database::pathLocalModels() + b, true)->width, 5);

    // A source without a preview leaves the target without one.
    const std::string c = Database::NewLocalStorage();
    // b still holds the picture copied above, so this passes only if the old file is deleted;
    // merely skipping the copy would leave it behind.
    Database::CopyPreview(c, b);
    EXPECT_FALSE(fs::exists(Database::GetPreviewFilePath(b, false)));
    EXPECT_FALSE(Database::loadSpriteFromFilePath(b, false));
}

TEST(Database, UnusablePreviewsGiveNoPicture) {
    ScopedStore store;
    const std::string id = Database::NewLocalStorage();
    const std::string preview = Database::GetPreviewFilePath(id, false);
    EXPECT_FALSE(Database::LoadTexture(preview));  // missing
    // Three kinds of bad content: no bytes at all, text that is no picture, and the first half of
    // a real PNG, which starts correctly and then breaks off.
    for (const std::vector<uint8_t>& bytes :
         {std::vector<uint8_t>{}, std::vector<uint8_t>{'n', 'o', 't'}, [] {
              auto png = Png(8, 8);
              png.resize(png.size() / 2);
              return png;
          }()}) {
        WriteBytes(preview, bytes);
        EXPECT_FALSE(Database::LoadTexture(preview));
    }
    // The file has to go first, because a folder can't be created where a regular file of that
    // name exists.
    fs::remove(preview);
    fs::create_directories(preview);  // a folder of that name
    EXPECT_FALSE(Database::LoadTexture(preview));
}

TEST(Database, CopyFromAbsolutePathNeedsAllThreeFiles) {
    ScopedStore store;
    TempFolder source;
    const Database::CreationContent c = SampleCreation();
    Database::SaveBrixmoldFileToAbsolutePath(source.Path().string(), c.activeBlocks, c.size, c.shapes);
    WriteText(source / "MetaData.xml", storage::EncodeMetaDataXml({"Featured", std::nullopt}));
    EXPECT_FALSE(Database::CopyFromAbsolutePath(source.Path().string()));  // no preview
    EXPECT_FALSE(Database::CopyFromAbsolutePath((source / "absent").string()));
    // Both failed copies must leave no new ID behind, not even an empty folder.
    EXPECT_TRUE(Database::GetAllLocalStorageIDs().empty());

    WriteBytes(source / "Preview.png", Png(2, 2));
    const auto id = Database::CopyFromAbsolutePath(source.Path().string());
    ASSERT_TRUE(id);
    EXPECT_EQ(Database::GetAllLocalStorageIDs(), std::vector<std::string>{*id});
    // Comparing bytes shows that the files arrive unchanged under the new ID.
    for (const char* file : {"Data.brixmold", "MetaData.xml", "Preview.png"})
        EXPECT_EQ(ReadBytes(Database::pathLocalModels() + *id + "/" + file), ReadBytes(source / file))
            << file;
}

TEST(Database, DeleteRemovesTheCreationButKeepsForeignContent) {
    ScopedStore store;
    const std::string plain = Database::NewLocalStorage();
    SaveCompleteCreation(plain, "plain");
    const std::string extra = Database::NewLocalStorage();
    SaveCompleteCreation(extra, "extra");
    // A file that the store doesn't write itself, so deleting the creation must not take it along.
    WriteText(Database::pathLocalModels() + extra + "/notes.txt", "mine");

    Database::DeleteLocalCreation(plain);
    EXPECT_FALSE(fs::exists(Database::pathLocalModels() + plain));

    // The folder can't be removed while notes.txt is in it, hence the error. By then the
    // creation's own three files are gone, and they are not put back.
    EXPECT_THROW(Database::DeleteLocalCreation(extra), formats::IOError);
    EXPECT_EQ(ListTree(Database::pathLocalModels() + extra), std::vector<std::string>{"notes.txt"});

    std::vector<std::string> logged;
    const auto previous =
        engine::Log::SetSink([&](engine::Log::Level, std::string_view line) { logged.emplace_back(line); });
    // Deleting an absent creation is reported in the log with its full path and does not throw.
    EXPECT_NO_THROW(Database::DeleteLocalCreation("never existed"));
    // The sink refers to the local vector, so it is replaced before the ASSERT below can leave the
    // function.
    engine::Log::SetSink(previous);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(Database::pathLocalModels() + "never existed"), std::string::npos) << logged[0];
}

TEST(Database, DeleteAllEmptiesTheStore) {
    ScopedStore store;
    for (int i = 0; i < 3; ++i) SaveCompleteCreation(Database::NewLocalStorage(), "c");
    // A folder with none of the creation files still counts as a creation and has to go as well.
    fs::create_directories(Database::pathLocalModels() + "empty");
    Database::DeleteAllLocalCreations();
    EXPECT_TRUE(Database::GetAllLocalStorageIDs().empty());
}

TEST(Database, StorageIdsThatLeaveTheStoreAreRefused) {
    ScopedStore store;
    const std::string victim = Database::NewLocalStorage();
    SaveCompleteCreation(victim, "keep me");
    // "../Local/<id>" would reach the same folder through the parent; "" would address the store itself.
    for (const std::string& id : {std::string(".."), std::string("../Local/") + victim, std::string(""),
                                  std::string("."), std::string("a/b")}) {
        SCOPED_TRACE(id);
        // Deleting, saving and loading each refuse the ID with a FormatError, so the rule holds
        // for reading as well as for changes.
        EXPECT_THROW(Database::DeleteLocalCreation(id), formats::FormatError);
        EXPECT_THROW(Database::SaveMetaData(id, {"x", std::nullopt}), formats::FormatError);
        EXPECT_THROW(Database::LoadBrixmoldFile(id), formats::FormatError);
    }
    // The three files written by SaveCompleteCreation are all still there, although one of the IDs
    // spelled a path to this very folder.
    EXPECT_EQ(ListTree(Database::pathLocalModels() + victim).size(), 3u);
}

// What killed saves, imports and removals leave in the store's folders, in the cache and in a running
// copy of the app: only the first two are swept, and none is listed.
TEST(Database, WhatKilledRunsLeftIsNotListedAndIsSwept) {
    ScopedStore store;
    const std::string kept = Database::NewLocalStorage();
    SaveCompleteCreation(kept, "kept");
    const std::string gone = std::to_string(GonePid()), running = std::to_string(::getpid());
    const fs::path local = Database::pathLocalModels(), models = Database::pathModels();
    const fs::path left[] = {models / (".cubeharbor-saving-" + gone + "-aB3dE9"),
                             local / (".cubeharbor-import-" + gone + "-Qr5tY1"),
                             local / (".cubeharbor-removing-" + gone + "-1-2"),
                             store.Cache() / (".cubeharbor-partial-" + gone + "-1-2")};
    for (const fs::path& folder : left) {
        fs::create_directories(folder);
        WriteText(folder / "Data.brixmold", "half");
    }
    const fs::path ownImport = local / (".cubeharbor-import-" + running + "-Zz9xY8");
    fs::create_directories(ownImport);
    WriteText(ownImport / "Data.brixmold", "under way");

    EXPECT_EQ(Database::GetAllLocalStorageIDs(), std::vector<std::string>{kept});
    Database::SweepStaleScratch();
    for (const fs::path& folder : left) EXPECT_FALSE(fs::exists(folder)) << folder;
    EXPECT_TRUE(fs::exists(ownImport)) << "a run still going keeps its scratch";
    EXPECT_EQ(ListTree(local / kept).size(), 3u);
}

TEST(Database, DeletingOnlyItsFilesRemovesTheFolderInOneStep) {
    ScopedStore store;
    const std::string id = Database::NewLocalStorage();
    SaveCompleteCreation(id, "gone");
    fs::remove(Database::GetPreviewFilePath(id, false));  // a creation without a picture deletes alike
    Database::DeleteLocalCreation(id);
    EXPECT_TRUE(fs::is_empty(Database::pathLocalModels())) << "no scratch name is left behind";
}

}  // namespace
